// The audio engine: traces every request, resolves names, keeps the volumes, and hands the
// rest to the back end.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// NaN counts as silence.
float clampVolume(float volume) {
    // Every comparison with NaN is false, so the negated test sends NaN to 0 along with zero and
    // negative volumes. Written as `volume <= 0`, it would let NaN through to the last line. For
    // example, -0.5 gives 0, 0.4 stays 0.4 and 1.7 gives 1.
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

void traceMusic(const char* op) {
    if (Trace::enabled()) Trace::emit(TraceEvent("music").add("op", op));
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

// A back end is installed from the start and setBackend never leaves a null one, so the other
// methods use backend_ without a check.
AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The assignment destroys the previous back end. Only the two volumes are carried over; music
    // that was playing is not started again on the new one.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    // This comes last because setBackend hands the stored volumes to the new back end.
    setBackend(nullptr);
}

// The back end opens the file itself; one larger than sounds are is refused before it does.
std::string AudioEngine::resolve(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("missing asset: %s", file.c_str());
        return path;
    }
    // A file that exists can still be refused here. Both failures end in an empty string, so
    // callers have one condition to test.
    if (const std::string why = whyNotReadable(path, FileKind::Sound); !why.empty()) {
        log("cannot read %s: %s", path.c_str(), why.c_str());
        return "";
    }
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (Trace::enabled())
        Trace::emit(TraceEvent("music").add("op", "play").add("file", file).add("loop", loop));
    // The trace is already out, so a request for a missing file is traced too. When the name does
    // not resolve, the back end is not called and the current music goes on.
    std::string path = resolve(file);
    if (!path.empty()) backend_->playMusic(file, path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    traceMusic("stop");
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    traceMusic("pause");
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    traceMusic("resume");
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (Trace::enabled()) Trace::emit(TraceEvent("music_volume").add("value", musicVolume_));
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    if (Trace::enabled()) Trace::emit(TraceEvent("effect").add("file", file).add("loop", loop));
    std::string path = resolve(file);
    if (path.empty()) return 0;
    // The braces fill EffectParams by position, so their order must match its fields.
    if (!backend_->playEffect(file, path, {loop, pitch, pan, gain})) return 0;
    // Ids start at 1 and advance only for effects the back end accepted; 0 is the result for
    // failure.
    return nextEffectId_++;
}

void AudioEngine::stopAllEffects() {
    if (Trace::enabled()) Trace::emit(TraceEvent("effects_stop_all"));
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (Trace::enabled()) Trace::emit(TraceEvent("effects_volume").add("value", effectsVolume_));
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadEffect(file, path);
}

} // namespace engine
