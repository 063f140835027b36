// WebAudioBackend: real sound through the page's Web Audio. The browser decodes each .mp3 once
// from the file system and keeps the buffer; music is one looping source that pauses by
// remembering where it was, effects are sources of their own with their pitch, pan and gain.
// Browsers start audio suspended until the player interacts: the first tap or key resumes it.
// A sound the page is still fetching (Module.qorvashPack) is decoded once it has come. A page
// without Web Audio logs one line and stays silent.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>

namespace engine {

class WebAudioBackend : public AudioBackend {
  public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    // Silences the page for good and lets its audio device go: the game has ended.
    static void closePageAudio();

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool playEffect(const std::string& name, const std::string& path,
                    const EffectParams& params) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& name, const std::string& path) override;

  private:
    bool available_ = false;
    bool musicPlaying_ = false;
};

} // namespace engine
