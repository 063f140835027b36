// AudioEngine: background music and sound effects for the game, over a back end chosen at
// start (silent recording by default, SDL2_mixer for real sound). Names are resolved through
// FileUtils; every request is traced here, so all back ends give the same trace. A file that
// cannot be found logs "missing asset: NAME" and is skipped. Effects cannot be paused, nor
// stopped one by one: stopAllEffects ends them all, and no call takes playEffect's id.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
  public:
    static AudioEngine* getInstance();

    // Null installs a fresh recording back end. The new back end gets the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // A fresh recording back end and full volumes (tests; before the platform shuts SDL down).
    void reset();

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Volumes are clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // The id of the effect started, or 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);

  private:
    AudioEngine();
    // The file's full path, or "" after logging that it is missing.
    static std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
