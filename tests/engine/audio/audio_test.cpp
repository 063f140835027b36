// Audio: what each call does to the trace and to the recording back end, missing sounds, and
// the SDL2_mixer back end playing a generated WAV on the dummy driver.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Drives the shared AudioEngine through its public calls and compares its getters, the trace
// events, the log lines and what the back end holds. AudioTest puts sound files in a temporary
// folder, makes it the search path and attaches a sink; SdlMixerTest builds on that and swaps in
// the mixer back end. The engine and FileUtils outlive each test, so TearDown has to undo what
// SetUp changed. The mixer needs sound it can decode, which toneWav() builds with putLE(), writing
// the lowest `bytes` bytes of a value, least significant first.
void putLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

const double kPi = 3.14159265358979323846;

// A tenth of a second of a 440 Hz tone: 16-bit mono PCM at 22050 Hz.
std::string toneWav() {
    // 2205 samples of two bytes each, so the PCM data is 4410 bytes long.
    const uint32_t rate = 22050, samples = rate / 10;
    std::string pcm;
    // A negative sample passes through uint16_t to keep its two's complement bits: -2 becomes
    // 0xFFFE and is written as FE FF. The amplitude of 8000 stays well inside the 16-bit range.
    for (uint32_t i = 0; i < samples; ++i)
        putLE(pcm, uint16_t(int16_t(8000 * std::sin(2 * kPi * 440 * i / rate))), 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36, and with 4410 bytes of PCM the field holds 4446.
    putLE(wav, uint32_t(36 + pcm.size()), 4);
    wav += "WAVEfmt ";
    // Length of the format chunk's body, the six fields that follow.
    putLE(wav, 16, 4);
    putLE(wav, 1, 2); // PCM
    putLE(wav, 1, 2); // mono
    putLE(wav, rate, 4);
    // Bytes per second, 22050 * 2 = 44100. The next two fields are the bytes per sample frame and
    // the bits per sample; all three must agree with the 16-bit mono data.
    putLE(wav, rate * 2, 4);
    putLE(wav, 2, 2);
    putLE(wav, 16, 2);
    wav += "data";
    putLE(wav, uint32_t(pcm.size()), 4);
    return wav + pcm;
}

// An asset folder with a few sounds on the search path, the recording back end, a trace sink.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.write("choose.mp3", "recorded, never decoded"));
        ASSERT_TRUE(folder_.write("bg_sound.mp3", "recorded, never decoded"));
        ASSERT_TRUE(folder_.write("tone.wav", toneWav()));
        ASSERT_TRUE(folder_.write("broken.wav", "RIFF but not really a wave file"));
        // Saved before the paths are replaced, so that TearDown can put them back for later tests.
        previousSearch_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({folder_.path()});
        audio()->reset();
        setLogEcho(false);
        // Attached last, so events from the set-up steps above do not end up in the sink.
        Trace::attach(&sink_);
    }

    void TearDown() override {
        // The sink is a member of the fixture and dies with it, so it must be detached before the
        // test object goes away.
        Trace::detach(&sink_);
        setLogEcho(true);
        audio()->reset();
        FileUtils::getInstance()->setSearchPaths(previousSearch_);
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // The cast is not checked: call this only while the engine holds a RecordingAudioBackend, and
    // so not in the SdlMixerTest cases.
    static RecordingAudioBackend& recorded() {
        return *static_cast<RecordingAudioBackend*>(audio()->getBackend());
    }
    // Gives the events in the order they came, log events included, so comparing the whole vector
    // also catches an unexpected log line.
    std::vector<std::string> trace() const {
        std::vector<std::string> out;
        for (const TraceEvent& e : sink_.events())
            out.push_back(traceBody(e));
        return out;
    }
    std::vector<std::string> logs() const { return logTexts(sink_); }

    TempFolder folder_{"audio"};
    std::vector<std::string> previousSearch_;
    MemoryTraceSink sink_;
};

TEST_F(AudioTest, EachCallIsTracedAndReachesTheBackend) {
    struct Case {
        const char* what;
        std::function<void()> call;
        // The complete list of events the call may cause; an empty list means that it must leave
        // no trace.
        std::vector<std::string> trace;
        std::function<void(const RecordingAudioBackend&)> check;
    } cases[] = {
        {"play music looping",
         [] { audio()->playBackgroundMusic("bg_sound.mp3", true); },
         {R"({"ev":"music","op":"play","file":"bg_sound.mp3","loop":true})"},
         [](const RecordingAudioBackend& b) {
             EXPECT_EQ(b.musicFile(), "bg_sound.mp3");
             EXPECT_TRUE(b.musicLoops());
             EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
         }},
        {"pause music",
         [] { audio()->pauseBackgroundMusic(); },
         {R"({"ev":"music","op":"pause"})"},
         [](const RecordingAudioBackend& b) {
             EXPECT_TRUE(b.musicPaused());
             EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
         }},
        {"resume music",
         [] { audio()->resumeBackgroundMusic(); },
         {R"({"ev":"music","op":"resume"})"},
         [](const RecordingAudioBackend&) { EXPECT_TRUE(audio()->isBackgroundMusicPlaying()); }},
        {"music volume",
         [] { audio()->setBackgroundMusicVolume(0.2f); },
         {R"({"ev":"music_volume","value":0.2})"},
         [](const RecordingAudioBackend& b) {
             EXPECT_EQ(b.musicVolume(), 0.2f);
             EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.2f);
         }},
        {"play a looping effect",
         [] { EXPECT_NE(audio()->playEffect("choose.mp3", true, 1.0f, 0.0f, 1.0f), 0u); },
         {R"({"ev":"effect","file":"choose.mp3","loop":true})"},
         [](const RecordingAudioBackend& b) {
             // Guards the index below. A fatal failure inside a lambda leaves only the lambda, so
             // the later rows still run.
             ASSERT_EQ(b.effects().size(), 1u);
             EXPECT_EQ(b.effects()[0].file, "choose.mp3");
             EXPECT_EQ(b.loopingEffects(), 1u);
         }},
        {"stop all effects",
         [] { audio()->stopAllEffects(); },
         {R"({"ev":"effects_stop_all"})"},
         [](const RecordingAudioBackend& b) {
             EXPECT_EQ(b.stopAllCount(), 1);
             EXPECT_EQ(b.loopingEffects(), 0u);
         }},
        {"effects volume",
         [] { audio()->setEffectsVolume(0.0f); },
         {R"({"ev":"effects_volume","value":0.0})"},
         [](const RecordingAudioBackend& b) {
             EXPECT_EQ(b.effectsVolume(), 0.0f);
             EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
         }},
        {"preload is not traced",
         [] { audio()->preloadEffect("choose.mp3"); },
         {},
         [](const RecordingAudioBackend& b) {
             EXPECT_EQ(b.preloaded(), std::vector<std::string>{"choose.mp3"});
         }},
        {"stop music",
         [] { audio()->stopBackgroundMusic(); },
         {R"({"ev":"music","op":"stop"})"},
         [](const RecordingAudioBackend& b) {
             EXPECT_EQ(b.musicFile(), "");
             EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
         }},
    };
    // The rows run in order on one engine, as a game would call them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the events of the row before, while the engine and back end keep their state:
        // pausing needs the music started in the first row, and stopping the effects needs the
        // looping one.
        sink_.clear();
        c.call();
        EXPECT_EQ(trace(), c.trace);
        c.check(recorded());
    }
}

TEST_F(AudioTest, EffectsGetDistinctIdsAndKeepTheirParameters) {
    // Played with the defaults, which the checks below pin as no loop, pitch 1, pan 0 and gain 1.
    // The second call passes its own values in the order loop, pitch, pan, gain.
    unsigned a = audio()->playEffect("choose.mp3");
    unsigned b = audio()->playEffect("choose.mp3", false, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    // The same file played twice must still give two ids, as each playback is separate.
    EXPECT_NE(a, b);
    ASSERT_EQ(recorded().effects().size(), 2u);
    const EffectParams& defaults = recorded().effects()[0].params;
    EXPECT_FALSE(defaults.loop);
    EXPECT_EQ(defaults.pitch, 1.0f);
    EXPECT_EQ(defaults.pan, 0.0f);
    EXPECT_EQ(defaults.gain, 1.0f);
    const EffectParams& given = recorded().effects()[1].params;
    EXPECT_EQ(given.pitch, 1.5f);
    EXPECT_EQ(given.pan, -0.5f);
    EXPECT_EQ(given.gain, 0.25f);
}

TEST_F(AudioTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float asked, kept;
    } cases[] = {{0.2f, 0.2f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        sink_.clear();
        audio()->setBackgroundMusicVolume(c.asked);
        audio()->setEffectsVolume(c.asked);
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.kept);
        EXPECT_EQ(audio()->getEffectsVolume(), c.kept);
        EXPECT_EQ(recorded().musicVolume(), c.kept);
        EXPECT_EQ(recorded().effectsVolume(), c.kept);
        auto events = sink_.events();
        // One event from each setter, music first. They carry the clamped value and not the one
        // asked for: a request of 3 is traced as 1.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].num("value"), c.kept);
        EXPECT_EQ(events[1].num("value"), c.kept);
    }
}

TEST_F(AudioTest, ANewBackendGetsTheCurrentVolumes) {
    audio()->setBackgroundMusicVolume(0.2f);
    audio()->setEffectsVolume(0.0f);
    auto fresh = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which empties `fresh`; the engine owns the back end from then on.
    RecordingAudioBackend* backend = fresh.get();
    audio()->setBackend(std::move(fresh));
    // The test never sets a volume on this back end itself, so the values can only come from the
    // engine handing them over.
    EXPECT_EQ(backend->musicVolume(), 0.2f);
    EXPECT_EQ(backend->effectsVolume(), 0.0f);
}

TEST_F(AudioTest, PauseAndResumeWithoutMusicChangeNothing) {
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(sink_.count("music"), 2u) << "the requests are still traced";
}

TEST_F(AudioTest, MissingSoundsLogOnceAndAreSkipped) {
    // Music has to be playing first, so that the last check can tell whether a missing file
    // disturbs it.
    audio()->playBackgroundMusic("bg_sound.mp3", true);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* traced; // null: the call is not traced
    } cases[] = {
        {"effect", [] { EXPECT_EQ(audio()->playEffect("nope.mp3"), 0u); }, "effect"},
        {"music", [] { audio()->playBackgroundMusic("nope.mp3", true); }, "music"},
        {"preload", [] { audio()->preloadEffect("nope.mp3"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink_.clear();
        c.call();
        // The request is traced before the log line. For the effect row this gives "effect",
        // "log"; the preload row expects "log" alone.
        std::vector<std::string> expected;
        if (c.traced) expected.push_back(c.traced);
        expected.push_back("log");
        std::vector<std::string> got;
        for (const TraceEvent& e : sink_.events())
            got.push_back(e.ev());
        EXPECT_EQ(got, expected);
        // All three rows ask for the same missing file and each must log its own line: once means
        // once for each request, not once for each file.
        EXPECT_EQ(logs(), std::vector<std::string>{"missing asset: nope.mp3"});
    }
    // A sound that was not found must not get as far as the back end.
    EXPECT_TRUE(recorded().effects().empty());
    EXPECT_TRUE(recorded().preloaded().empty());
    EXPECT_EQ(recorded().musicFile(), "bg_sound.mp3") << "the music playing goes on";
}

// ---- SDL2_mixer ----

// The dummy driver makes a device without sound hardware; it is the default under CTest.
class SdlMixerTest : public AudioTest {
  protected:
    // The driver is chosen before the mixer back end is made, and the final 0 keeps a value
    // already set outside. The base SetUp resets the engine, so the mixer back end has to be
    // installed after it.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioTest::SetUp();
        auto backend = std::make_unique<SdlMixerAudioBackend>();
        mixer_ = backend.get();
        audio()->setBackend(std::move(backend));
    }

    // Not owned: the engine holds the back end, and the pointer is good only until the engine
    // replaces or drops it.
    SdlMixerAudioBackend* mixer_ = nullptr;
};

TEST_F(SdlMixerTest, PlaysAGeneratedWaveAsEffectAndMusic) {
    audio()->preloadEffect("tone.wav");
    // The preload alone must have opened the device, before anything is played.
    EXPECT_TRUE(mixer_->isDeviceOpen());
    unsigned first = audio()->playEffect("tone.wav");
    unsigned looping = audio()->playEffect("tone.wav", true, 1.0f, 0.7f, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(looping, 0u);
    audio()->setEffectsVolume(0.5f);
    audio()->stopAllEffects();

    audio()->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    // Paused music counts as not playing, yet it is kept, so resuming makes it play again.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->setBackgroundMusicVolume(0.2f);
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(logs().empty()) << logs().front();
}

TEST_F(SdlMixerTest, PlaysTheGamesMp3Sounds) {
    // Replaces the temporary folder, whose choose.mp3 and bg_sound.mp3 are plain text that the
    // mixer could not decode.
    FileUtils::getInstance()->setSearchPaths({QORVASH_ASSETS_DIR});
    EXPECT_NE(audio()->playEffect("choose.mp3"), 0u);
    EXPECT_NE(audio()->playEffect("tap button.mp3"), 0u);
    audio()->playBackgroundMusic("bg_sound.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(logs().empty()) << logs().front();
}

TEST_F(SdlMixerTest, TracesTheSameAsTheRecordingBackend) {
    audio()->playEffect("tone.wav");
    audio()->playBackgroundMusic("tone.wav", false);
    audio()->stopBackgroundMusic();
    // The expected text has the same form as in the recording tests, so a trace does not depend on
    // which back end is in use.
    EXPECT_EQ(trace(), (std::vector<std::string>{
                           R"({"ev":"effect","file":"tone.wav","loop":false})",
                           R"({"ev":"music","op":"play","file":"tone.wav","loop":false})",
                           R"({"ev":"music","op":"stop"})",
                       }));
}

// A sound that is not there is missing; one that is there but does not decode is broken; one
// beyond the limit for sounds is refused before the mixer opens it. One line for each request,
// and the sounds after it play.
TEST_F(SdlMixerTest, MissingBrokenOrOversizedSoundsSayWhichAndTheRestPlay) {
    // 30 bytes end inside the format chunk, halfway through the bytes-per-second field, so the
    // file starts like a WAV but has no sound data.
    ASSERT_TRUE(folder_.write("truncated.wav", toneWav().substr(0, 30)));
    // One byte repeated, and not 0xFF, which an MP3 frame has to begin with, so there is no frame
    // to find.
    ASSERT_TRUE(folder_.write("garbage.mp3", std::string(4000, '\x5a')));
    ASSERT_TRUE(folder_.write("huge.mp3", "ID3"));
    // Makes the file 3221225472 bytes long, the number in the expected message, without writing
    // that much. The cast comes before the shift because 3 << 30 does not fit in a 32-bit int.
    fs::resize_file(folder_.file("huge.mp3"), uintmax_t(3) << 30);
    struct Case {
        const char* file;
        // Only the beginning is compared, since the reason that follows the bracket comes from the
        // decoder.
        std::string line; // how each request's line begins
    } cases[] = {
        {"nope.wav", "missing asset: nope.wav"},
        {"broken.wav", "sound broken.wav: broken, it does not decode ("},
        {"truncated.wav", "sound truncated.wav: broken, it does not decode ("},
        {"garbage.mp3", "sound garbage.mp3: broken, it does not decode ("},
        {"huge.mp3", "cannot read " + folder_.file("huge.mp3") + ": 3221225472 bytes, beyond the " +
                         std::to_string(sizeLimit(FileKind::Sound)) + "-byte limit for sounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sink_.clear();
        // Each file is asked for once as an effect and once as music. Both must fail, and they
        // account for the two log lines expected below.
        EXPECT_EQ(audio()->playEffect(c.file), 0u);
        audio()->playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        auto lines = logs();
        ASSERT_EQ(lines.size(), 2u) << "one line for each request";
        // rfind with position 0 can match only at the start, so a result of 0 means that the line
        // begins with the expected text.
        for (const std::string& line : lines)
            EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        EXPECT_NE(audio()->playEffect("tone.wav"), 0u) << "the next sound plays";
        // The sink has not been cleared since the failures, so the count staying at 2 shows that
        // the good sound logged nothing.
        EXPECT_EQ(logs().size(), 2u);
    }
}

TEST_F(SdlMixerTest, NoDeviceLogsOnceAndStaysSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv call below may invalidate the pointer that getenv
    // returned.
    std::string saved = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // A new back end is needed for the driver name just set, as the one from SetUp belongs to the
    // earlier setting.
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    SdlMixerAudioBackend* silent = backend.get();
    audio()->setBackend(std::move(backend));

    // Two effects and a music request follow, so that a back end which logged its failure each
    // time would be caught by the count of one line below.
    EXPECT_EQ(audio()->playEffect("tone.wav"), 0u);
    EXPECT_EQ(audio()->playEffect("tone.wav"), 0u);
    audio()->playBackgroundMusic("tone.wav", true);
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(silent->isDeviceOpen());
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    auto lines = logs();
    // Fatal, as lines[0] is read next. The driver variable has been restored by now, so leaving
    // the test here does not pass the bad name on to later tests.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound is off"), std::string::npos) << lines[0];
    // Both effect requests are traced although no device could be opened.
    EXPECT_EQ(sink_.count("effect"), 2u);
}

} // namespace
} // namespace engine
