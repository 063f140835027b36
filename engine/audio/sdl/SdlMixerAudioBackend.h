// SdlMixerAudioBackend: real sound through SDL2_mixer (.mp3 and .wav music and effects). The
// audio device is opened on the first sound; when it cannot be opened, one line is logged and
// the back end stays silent. Pitch is ignored: SDL2_mixer plays an effect at its own speed.
// At most 16 effects sound at once; one more is not played and logs a line.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    // Pitch is not supported by the mixer: effects play at their own pitch.
    bool playEffect(const std::string& name, const std::string& path,
                    const EffectParams& params) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& name, const std::string& path) override;

    bool isDeviceOpen() const { return device_ == Device::Open; }

  private:
    enum class Device { Closed, Open, Failed };

    // Opens the device on first use; false (logged once) when there is none.
    bool open();
    Mix_Chunk* chunk(const std::string& name, const std::string& path);
    void applyChannelVolume(int channel);

    Device device_ = Device::Closed;
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<float> channelGain_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
