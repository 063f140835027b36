// The headless engine fixture, on the engine's own headless run and driver.
#include "tests/support/HeadlessFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/support/TraceText.h"

using namespace engine;

// Calls the virtual boot, so a derived fixture can boot more than the engine. A boot error is
// recorded as a non-fatal failure, and the rest of the setup still runs.
void HeadlessFixture::SetUp() {
    setLogEcho(false);
    const std::string error = boot(run_);
    if (!error.empty()) ADD_FAILURE() << error;
    Trace::attach(&trace);
}

std::string HeadlessFixture::boot(HeadlessRun& run) {
    return run.open("", {QORVASH_ASSETS_DIR}, 1);
}

// Closes the run while the sink is still attached, so events traced during the closing are still
// collected. The sink is a member of this fixture and must be detached before the fixture is
// destroyed.
void HeadlessFixture::TearDown() {
    run_.close();
    Trace::detach(&trace);
    setLogEcho(true);
}

void HeadlessFixture::openView(Size frameSize) {
    const std::string error = run_.openView("test", frameSize, Size(640, 1136));
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_EQ(error, "");
}

void HeadlessFixture::touchDown(float x, float y, int id) {
    driver_.touch(TouchPhase::Began, {x, y}, id);
}
void HeadlessFixture::touchMove(float x, float y, int id) {
    driver_.touch(TouchPhase::Moved, {x, y}, id);
}
void HeadlessFixture::touchUp(float x, float y, int id) {
    driver_.touch(TouchPhase::Ended, {x, y}, id);
}
void HeadlessFixture::touchCancel(float x, float y, int id) {
    driver_.touch(TouchPhase::Cancelled, {x, y}, id);
}

void HeadlessFixture::twoFingerTap(Vec2 first, Vec2 second) {
    const std::vector<Finger> fingers = {{1, first}, {2, second}};
    driver_.touch(TouchPhase::Began, fingers);
    step();
    driver_.touch(TouchPhase::Ended, fingers);
}

RecordingAudioBackend* HeadlessFixture::audio() const {
    // Null when the current back end is of another type.
    return dynamic_cast<RecordingAudioBackend*>(AudioEngine::getInstance()->getBackend());
}

std::vector<std::string> HeadlessFixture::logLines() const {
    return logTexts(trace);
}
