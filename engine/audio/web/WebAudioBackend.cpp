// The Web Audio back end: the page's side lives in Module.qorvashAudio, made by webAudioOpen.
#include "engine/audio/web/WebAudioBackend.h"

#include "engine/core/Log.h"

#include <emscripten.h>

namespace engine {
namespace {

// NaN counts as silence.
float clampUnit(float value) {
    if (!(value > 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

// The audio graph: music and effects each through a gain of their own. Buffers are decoded
// once per path; a sound asked for before its buffer is ready plays when it is, unless it
// was stopped meanwhile. Returns 0 when the page has no Web Audio.
EM_JS(int, webAudioOpen, (), {
    if (Module.qorvashAudio) return Module.qorvashAudio.ctx ? 1 : 0;
    var Context = window.AudioContext || window.webkitAudioContext;
    var audio = {ctx : null, buffers : {}, effects : [], music : null, musicGeneration : 0,
                 effectsGeneration : 0};
    Module.qorvashAudio = audio;
    if (!Context) return 0;
    var ctx = new Context();
    audio.ctx = ctx;
    audio.musicGain = ctx.createGain();
    audio.musicGain.connect(ctx.destination);
    audio.effectsGain = ctx.createGain();
    audio.effectsGain.connect(ctx.destination);
    var resume = function() {
        // Browsers keep a context suspended until the user acts, so each listed input event tries
        // to wake it. The closed flag keeps a late event from waking a context that webAudioClose
        // is shutting down.
        if (ctx.state === "suspended" && !audio.closed) ctx.resume().catch(function() {});
    };
    ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function(type) {
        // Listening in the capture phase lets this run even when an element further down stops the
        // event from spreading.
        document.addEventListener(type, resume, true);
    });
    audio.decode = function(name, path) {
        var bytes;
        try {
            bytes = FS.readFile(path);
        } catch (error) {
            console.error("missing asset: " + name + " (" + error + ")");
            // Failures resolve to null instead of rejecting, here and in the decode below, so code
            // waiting on a load tests for a null buffer and needs no error handler.
            return Promise.resolve(null);
        }
        // decodeAudioData takes over the buffer it is given, and `bytes` may be a view into a
        // larger one, so exactly its own range is copied out.
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        return new Promise(function(resolve) {
            ctx.decodeAudioData(copy, resolve, function() {
                console.error("audio: cannot decode " + name);
                resolve(null);
            });
        });
    };
    // A sound the page is still fetching is decoded when it has come.
    audio.load = function(name, path) {
        // The table holds promises, not finished buffers, so two requests for one path share a
        // single decode even while it is running. A null result stays in the table as well, so a
        // file that failed is not tried again.
        if (audio.buffers[path]) return audio.buffers[path];
        var coming = Module.qorvashPack ? Module.qorvashPack.arrival(path) : null;
        audio.buffers[path] = coming ? coming.then(function() { return audio.decode(name, path); })
                                     : audio.decode(name, path);
        return audio.buffers[path];
    };
    audio.stopMusic = function() {
        // Raising the generation makes a music request that is still decoding give up when its
        // buffer arrives; stopping the source alone would not reach it.
        audio.musicGeneration++;
        // There is no source while the music is paused or still decoding.
        if (audio.music && audio.music.source) audio.music.source.stop();
        audio.music = null;
    };
    // Starts the music's buffer where it was left.
    audio.startMusic = function(music) {
        // A buffer source can be started only once, so every start and every resume makes a new
        // one.
        var source = ctx.createBufferSource();
        source.buffer = music.buffer;
        source.loop = music.loop;
        source.connect(audio.musicGain);
        // The saved offset counts all the time played, including finished loops, so it is brought
        // back into the buffer: 10 seconds into a looping 4 second piece resumes at 2.
        var offset = music.offset % music.buffer.duration;
        source.start(0, offset);
        music.source = source;
        // Moved back by the offset, so that the clock minus startedAt is the position. Started at
        // clock 50 with offset 2, it is 48; a pause at clock 53 then gives position 5.
        music.startedAt = ctx.currentTime - offset;
    };
    return 1;
});

// Returns 1 as soon as the load is under way, so a decoding failure shows only in the console. The
// old music is stopped before the generation is read; the other way round, the new request would
// cancel itself.
EM_JS(int, webAudioPlayMusic, (const char* nameText, const char* pathText, int loop), {
    var audio = Module.qorvashAudio;
    var name = UTF8ToString(nameText);
    var loading = audio.load(name, UTF8ToString(pathText));
    if (!loading) return 0;
    audio.stopMusic();
    var generation = audio.musicGeneration;
    var music = {loop : loop != 0, offset : 0, paused : false, buffer : null, source : null};
    audio.music = music;
    loading.then(function(buffer) {
        // A changed generation means this music was stopped or replaced while it was decoding.
        if (!buffer || generation != audio.musicGeneration) return;
        music.buffer = buffer;
        // Music paused during decoding keeps its buffer here and is started by
        // webAudioResumeMusic.
        if (!music.paused) audio.startMusic(music);
    });
    return 1;
});

// Like the other calls below that use the graph, it needs webAudioOpen to have returned 1: without
// Web Audio the page object exists but has none of these functions. The class checks available_
// for this.
EM_JS(void, webAudioStopMusic, (), { Module.qorvashAudio.stopMusic(); });

// A buffer source cannot be paused, so the position is saved and the source is dropped. Music
// still decoding has no source yet and is only marked as paused.
EM_JS(void, webAudioPauseMusic, (), {
    var audio = Module.qorvashAudio;
    var music = audio.music;
    if (!music || music.paused) return;
    music.paused = true;
    if (!music.source) return;
    music.offset = audio.ctx.currentTime - music.startedAt;
    music.source.stop();
    music.source = null;
});

// Returns whether there is music to go on with.
EM_JS(int, webAudioResumeMusic, (), {
    var audio = Module.qorvashAudio;
    var music = audio.music;
    if (!music) return 0;
    if (!music.paused) return 1;
    music.paused = false;
    if (music.buffer) audio.startMusic(music);
    return 1;
});

// A nonzero `music` picks the music gain and 0 the effects gain. Sounds already playing follow at
// once, since they run through these nodes.
EM_JS(void, webAudioSetGain, (int music, float value), {
    var audio = Module.qorvashAudio;
    (music ? audio.musicGain : audio.effectsGain).gain.value = value;
});

// As with music, 1 means the request was taken, not that the sound has started. Each call builds
// its own chain of source, level and, where the browser has one, panner, so one buffer can sound
// several times at once.
EM_JS(int, webAudioPlayEffect,
      (const char* nameText, const char* pathText, int loop, float pitch, float pan, float gain), {
    var audio = Module.qorvashAudio;
    var loading = audio.load(UTF8ToString(nameText), UTF8ToString(pathText));
    if (!loading) return 0;
    var generation = audio.effectsGeneration;
    loading.then(function(buffer) {
        if (!buffer || generation != audio.effectsGeneration) return;
        var ctx = audio.ctx;
        var source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = loop != 0;
        // The rate changes speed and pitch together: 2 plays in half the time, an octave higher.
        // Zero, negative and NaN values fall back to 1.
        source.playbackRate.value = pitch > 0 ? pitch : 1;
        var level = ctx.createGain();
        level.gain.value = gain;
        var last = level;
        if (ctx.createStereoPanner) {
            var panner = ctx.createStereoPanner();
            panner.pan.value = Math.max(-1, Math.min(1, pan));
            level.connect(panner);
            last = panner;
        }
        last.connect(audio.effectsGain);
        source.connect(level);
        // The list lets webAudioStopEffects reach each running source; onended takes a source out
        // again so that the list does not grow.
        audio.effects.push(source);
        source.onended = function() {
            // Stopping all effects swaps in an empty list before the sources end, so the source
            // may no longer be found here.
            var index = audio.effects.indexOf(source);
            if (index >= 0) audio.effects.splice(index, 1);
        };
        source.start();
    });
    return 1;
});

// Effects still decoding are dropped too: the generation they were asked in has passed.
EM_JS(void, webAudioStopEffects, (), {
    var audio = Module.qorvashAudio;
    var playing = audio.effects;
    audio.effects = [];
    audio.effectsGeneration++;
    playing.forEach(function(source) { source.stop(); });
});

// Suspending first silences at once; closing lets the browser free the audio device.
EM_JS(void, webAudioClose, (), {
    var audio = Module.qorvashAudio;
    if (!audio || !audio.ctx || audio.closed) return;
    audio.closed = true;
    audio.ctx.suspend().then(function() { return audio.ctx.close(); }).catch(function() {});
});

// Only fills the table of buffers; a later play of the same path picks up this promise, finished
// or not.
EM_JS(void, webAudioPreload, (const char* nameText, const char* pathText), {
    Module.qorvashAudio.load(UTF8ToString(nameText), UTF8ToString(pathText));
});

} // namespace

// The graph belongs to the page, not to this object: a second back end finds it already made and
// reuses it with its decoded buffers.
WebAudioBackend::WebAudioBackend() : available_(webAudioOpen() != 0) {
    if (!available_) log("audio: the page has no Web Audio; sound is off");
}

void WebAudioBackend::closePageAudio() {
    webAudioClose();
}

WebAudioBackend::~WebAudioBackend() {
    // Only the sounds are stopped; the context stays open for a later back end, and closing it is
    // left to closePageAudio.
    if (!available_) return;
    webAudioStopEffects();
    webAudioStopMusic();
}

bool WebAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!available_) return false;
    // The flag turns true once the request is taken, even if the buffer is still being decoded.
    musicPlaying_ = webAudioPlayMusic(name.c_str(), path.c_str(), loop ? 1 : 0) != 0;
    return musicPlaying_;
}

void WebAudioBackend::stopMusic() {
    musicPlaying_ = false;
    if (available_) webAudioStopMusic();
}

void WebAudioBackend::pauseMusic() {
    musicPlaying_ = false;
    if (available_) webAudioPauseMusic();
}

void WebAudioBackend::resumeMusic() {
    // With no music to resume the page returns 0, so a resume after a stop leaves the flag false.
    if (available_) musicPlaying_ = webAudioResumeMusic() != 0;
}

bool WebAudioBackend::isMusicPlaying() const {
    return musicPlaying_;
}

void WebAudioBackend::setMusicVolume(float volume) {
    if (available_) webAudioSetGain(1, clampUnit(volume));
}

bool WebAudioBackend::playEffect(const std::string& name, const std::string& path,
                                 const EffectParams& params) {
    if (!available_) return false;
    // The page copies both strings before it returns, so the pointers need to last only for this
    // call. Gain is clamped here; pitch and pan are limited on the page's side.
    return webAudioPlayEffect(name.c_str(), path.c_str(), params.loop ? 1 : 0, params.pitch,
                              params.pan, clampUnit(params.gain)) != 0;
}

void WebAudioBackend::stopAllEffects() {
    if (available_) webAudioStopEffects();
}

void WebAudioBackend::setEffectsVolume(float volume) {
    if (available_) webAudioSetGain(0, clampUnit(volume));
}

void WebAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    if (available_) webAudioPreload(name.c_str(), path.c_str());
}

} // namespace engine
