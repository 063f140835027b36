// The SDL2_mixer back end: one music stream, effects on mixer channels, a cache of loaded
// effects keyed by path.
#include "engine/audio/sdl/SdlMixerAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine {
namespace {

// Both the mixer's channel count and the length of channelGain_, so channels 0 to 15 index that
// vector directly.
const int kChannels = 16;

// NaN counts as silence.
float clampUnit(float value) {
    if (!(value > 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

int mixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, and adding 0.5 rounds to the nearest step: 0.7 gives 89.6 and so 90,
    // where plain truncation would give 89.
    return int(clampUnit(volume) * MIX_MAX_VOLUME + 0.5f);
}

// Pan -1 (left) .. 1 (right); the far side fades out, the near side stays full.
void applyPan(int channel, float pan) {
    if (pan < -1.0f) pan = -1.0f;
    if (pan > 1.0f) pan = 1.0f;
    // Pan 0.5 gives left 127 and right 255; pan -1 gives left 255 and right 0. At pan 0 both are
    // 255, which SDL2_mixer takes as no panning at all.
    auto left = Uint8(pan > 0 ? 255 * (1 - pan) : 255);
    auto right = Uint8(pan < 0 ? 255 * (1 + pan) : 255);
    Mix_SetPanning(channel, left, right);
}

// The sound system's own lines about the devices it tries are kept off the terminal; what
// failed is in SDL's error (Mix_GetError is the same text).
bool startDevice() {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // The text is copied because shutting the subsystem down may replace SDL's error; it is put
    // back so that open() can log the real cause.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetError("%s", error.c_str());
    return false;
}

// The engine gives only files that are there: one that does not load is broken.
void logBroken(const std::string& name) {
    log("sound %s: broken, it does not decode (%s)", name.c_str(), Mix_GetError());
}

} // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Music and chunks are loaded only after open() has succeeded, so without an open device there
    // is nothing to release.
    if (device_ != Device::Open) return;
    // Playback is halted before anything is freed, since the channels and the music stream still
    // use that memory. The device closes after the frees, and the subsystem started in startDevice
    // goes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, loaded] : chunks_)
        Mix_FreeChunk(loaded);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::open() {
    // The device is tried once. After a failure each later call returns false here, with no new
    // attempt and no second log line.
    if (device_ != Device::Closed) return device_ == Device::Open;
    // Set ahead of the attempt, so the early return below leaves the state at Failed.
    device_ = Device::Failed;
    if (!startDevice()) {
        log("audio: cannot open the audio device (%s); sound is off", SDL_GetError());
        return false;
    }
    // Mix_Init returns the decoders that are ready. A missing mp3 decoder does not fail the
    // opening, so other formats can still play.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3))
        log("audio: no mp3 decoder (%s); .mp3 files will not play", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    channelGain_.assign(kChannels, 1.0f);
    // A volume set before the device was open was only stored, so it is applied now. The effects
    // volume needs no such step: playEffect applies it to the channel it picks.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    device_ = Device::Open;
    return true;
}

bool SdlMixerAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!open()) return false;
    // The new file is loaded before the old music is halted, so a broken file leaves the current
    // music playing.
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        logBroken(name);
        return false;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = loaded;
    // Here the count is the number of plays, so 1 means once; Mix_PlayChannel below counts extra
    // repeats, so there 0 means once. In both, -1 loops without end.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: cannot play %s (%s)", name.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() {
    if (device_ == Device::Open) Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    if (device_ == Device::Open) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (device_ == Device::Open) Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic also reports paused music as playing, hence the separate test.
    return device_ == Device::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (device_ == Device::Open) Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& name, const std::string& path) {
    // Chunks stay cached until the destructor, so a channel never plays a freed one. A failed load
    // is not stored, and the next request tries the file again.
    auto cached = chunks_.find(path);
    if (cached != chunks_.end()) return cached->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        logBroken(name);
        return nullptr;
    }
    chunks_[path] = loaded;
    return loaded;
}

bool SdlMixerAudioBackend::playEffect(const std::string& name, const std::string& path,
                                      const EffectParams& params) {
    if (!open()) return false;
    Mix_Chunk* sound = chunk(name, path);
    if (!sound) return false;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        log("audio: all %d channels busy, %s not played", kChannels, name.c_str());
        return false;
    }
    // The gain is stored first because applyChannelVolume reads it. Volume and pan are set before
    // the channel starts, so the sound does not begin with the settings of the channel's previous
    // effect.
    channelGain_[size_t(channel)] = clampUnit(params.gain);
    applyChannelVolume(channel);
    applyPan(channel, params.pan);
    if (Mix_PlayChannel(channel, sound, params.loop ? -1 : 0) < 0) {
        log("audio: cannot play %s (%s)", name.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (device_ == Device::Open) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (device_ != Device::Open) return;
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
    // The effect's own gain is kept apart from the common volume, so a volume change can be
    // applied again without losing it: gain 0.5 at volume 0.5 gives 0.25 of 128, which is 32.
    Mix_Volume(channel, mixVolume(channelGain_[size_t(channel)] * effectsVolume_));
}

void SdlMixerAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    // The device must be open first, because Mix_LoadWAV converts the sound to the device's
    // format.
    if (open()) chunk(name, path);
}

} // namespace engine
