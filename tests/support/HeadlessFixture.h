// HeadlessFixture: the engine booted as the headless runner boots it, for tests. A fresh
// temporary data folder (a first launch), the real assets on the search path, the recording
// audio back end, a trace sink, the Director in virtual time, and touches and keys injected in
// design coordinates through the real input path. A headless GL view is opened on request;
// its frames are drawn only when a test looks at them (a shot, a capture, a render texture).
// The writable folder and search paths are given back as they were found, so nothing reaches
// the removed data folder after the test.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Trace.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class RecordingAudioBackend;
} // namespace engine

class HeadlessFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a headless view of `frameSize` pixels showing the 640 x 1136 design frame.
    void openView(engine::Size frameSize = {640, 1136});

    // One Director frame of 1/60 s, `frames` times.
    void step(int frames = 1) { driver_.step(frames); }
    // As many frames as `seconds` of virtual time take, rounded to the nearest frame.
    void advance(double seconds) { driver_.wait(seconds); }

    // Touch events at design-frame points.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    // Began, one frame, ended at the same point.
    void tap(float x, float y) { driver_.tap({x, y}); }
    // Two fingers (ids 1 and 2) begin in one event, listed in this order; one frame; both end.
    void twoFingerTap(engine::Vec2 first, engine::Vec2 second);
    // Began at the first point, then one move a frame for `seconds` to the second; no end.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
        driver_.drag(from, to, seconds);
    }
    // Press and release of a key code.
    void pressKey(int keyCode) { driver_.key(keyCode); }

    // Draws the frame now on screen and writes it as a PNG (needs openView); whether it worked.
    bool writeShot(const std::string& path) { return driver_.shot(path); }

    const std::string& dataFolder() const { return run_.dataDir(); }
    engine::RecordingAudioBackend* audio() const;
    // The texts of the "log" events so far.
    std::vector<std::string> logLines() const;
    // The driver itself: finding nodes by picture, waiting for scenes, the drawing mode.
    engine::HeadlessDriver& driver() { return driver_; }

    engine::MemoryTraceSink trace;

  protected:
    // The boot of every test: the engine's part of the headless boot; the game's fixture boots
    // the game as well.
    virtual std::string boot(engine::HeadlessRun& run);

  private:
    engine::HeadlessRun run_;
    engine::HeadlessDriver driver_{run_};
};
