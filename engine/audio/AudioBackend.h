// AudioBackend: what plays the sounds the AudioEngine asks for. The engine has already
// resolved each name to an existing file (`path`) and traced the request; a back end only
// plays, and logs when a file cannot be loaded.
#pragma once

#include <string>

namespace engine {

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Replaces any music playing; false when the file cannot be played.
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Volumes in 0..1, already clamped.
    virtual void setMusicVolume(float volume) = 0;

    // False when the effect cannot be played.
    virtual bool playEffect(const std::string& name, const std::string& path,
                            const EffectParams& params) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
};

} // namespace engine
