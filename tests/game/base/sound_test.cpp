// Sound effects go out with the fixed parameters, whatever the sound switch says.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/base/GameGlobals.h"
#include "game/base/SoundEffect.h"
#include "tests/support/GameFixture.h"

namespace {

using SoundEffectTest = GameFixture;

// The recording backend keeps requests in call order, so each entry is matched by index with the
// file and loop flag of its call. Pitch, pan and gain must be the same for both functions.
TEST_F(SoundEffectTest, FixedParametersAndOnlyTheLoopDiffers) {
    playSoundEffect("choose.mp3");
    playLoopingSoundEffect("BBQskewer.mp3");
    const auto& effects = audio()->effects();
    ASSERT_EQ(effects.size(), 2u);
    struct Expect {
        const char* file;
        bool loop;
    } expected[] = {{"choose.mp3", false}, {"BBQskewer.mp3", true}};
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].file, expected[i].file);
        EXPECT_EQ(effects[i].params.loop, expected[i].loop);
        EXPECT_EQ(effects[i].params.pitch, 1.0f);
        EXPECT_EQ(effects[i].params.pan, 0.0f);
        EXPECT_EQ(effects[i].params.gain, 1.0f);
    }
    EXPECT_EQ(trace.count("effect"), 2u);
}

// Neither the switch nor a zero effects volume may suppress the request: it still reaches the
// backend, which records one effect.
TEST_F(SoundEffectTest, SoundSwitchOffStillRequestsTheEffect) {
    isSoundOn = false;
    engine::AudioEngine::getInstance()->setEffectsVolume(0.0f);
    playSoundEffect("choose.mp3");
    EXPECT_EQ(audio()->effects().size(), 1u);
}

TEST_F(SoundEffectTest, StopAllEndsTheLoopingEffect) {
    playLoopingSoundEffect("BBQskewer.mp3");
    stopAllSoundEffects();
    // The looping effect must be gone from the backend, and the stop must appear in the trace as
    // one event for the whole call.
    EXPECT_EQ(audio()->loopingEffects(), 0u);
    EXPECT_EQ(trace.count("effects_stop_all"), 1u);
}

} // namespace
