// RecordingAudioBackend: a silent back end that keeps what was asked of it, for tests and
// headless runs to inspect.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Effect {
        std::string file;
        EffectParams params;
    };

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !musicFile_.empty() && !musicPaused_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    bool playEffect(const std::string& name, const std::string& path,
                    const EffectParams& params) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void preloadEffect(const std::string& name, const std::string& path) override;

    // The music file as the game named it; empty when none is playing or paused.
    const std::string& musicFile() const { return musicFile_; }
    bool musicLoops() const { return musicLoop_; }
    bool musicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // Every effect played, in order; stopping them does not clear the list.
    const std::vector<Effect>& effects() const { return effects_; }
    // Effects started since the last stopAllEffects that loop and so would still sound.
    size_t loopingEffects() const { return looping_; }
    int stopAllCount() const { return stopAllCount_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }

  private:
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::vector<Effect> effects_;
    size_t looping_ = 0;
    int stopAllCount_ = 0;
    std::vector<std::string> preloaded_;
};

} // namespace engine
