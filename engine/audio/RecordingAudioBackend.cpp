// The recording back end: state only, no sound.
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// Requests only change fields and report success, so what was asked can be read back without a
// device. Music is a name with two flags, an empty name meaning none, while effects are appended
// to a list that stopping leaves alone.
bool RecordingAudioBackend::playMusic(const std::string& name, const std::string&, bool loop) {
    musicFile_ = name;
    musicLoop_ = loop;
    musicPaused_ = false;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    musicFile_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    // A pause with no music is ignored, so musicPaused_ is never true while musicFile_ is empty.
    if (!musicFile_.empty()) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    musicPaused_ = false;
}

bool RecordingAudioBackend::playEffect(const std::string& name, const std::string&,
                                       const EffectParams& params) {
    effects_.push_back({name, params});
    if (params.loop) ++looping_;
    return true;
}

void RecordingAudioBackend::stopAllEffects() {
    looping_ = 0;
    ++stopAllCount_;
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string&) {
    preloaded_.push_back(name);
}

} // namespace engine
