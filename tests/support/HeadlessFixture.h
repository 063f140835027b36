// HeadlessFixture: the engine booted as the headless runner boots it, for tests. A fresh
// temporary data folder (a first launch), the real assets on the search path, the recording
// audio back end, a trace sink, the Director in virtual time, and touches and keys injected in
// design coordinates through the real input path. A headless GL view is opened on request.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Trace.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
class HeadlessView;
class RecordingAudioBackend;
class Renderer;
class Scene;
} // namespace engine

class HeadlessFixture : public ::testing::Test {
  protected:
    HeadlessFixture();
    ~HeadlessFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Opens a headless view of `frameSize` pixels showing the 640 x 1136 design frame.
    void openView(engine::Size frameSize = {640, 1136});

    // One Director frame of 1/60 s, `frames` times.
    void step(int frames = 1);
    // As many frames as `seconds` of virtual time take, rounded to the nearest frame.
    void advance(double seconds);

    // Touch events at design-frame points.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    // Began, one frame, ended at the same point.
    void tap(float x, float y);
    // Two fingers (ids 1 and 2) begin in one event, listed in this order; one frame; both end.
    void twoFingerTap(engine::Vec2 first, engine::Vec2 second);
    // Began at the first point, then one move a frame for `seconds` to the second; no end.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Press and release of a key code.
    void pressKey(int keyCode);

    // Writes the frame now on screen as a PNG (needs openView); returns whether it worked.
    bool writeShot(const std::string& path);

    const std::string& dataFolder() const { return folder_.path(); }
    engine::RecordingAudioBackend* audio() const;
    // The texts of the "log" events so far.
    std::vector<std::string> logLines() const;

    engine::MemoryTraceSink trace;

  private:
    using TouchHandler = void (engine::TouchInput::*)(int, const int[], const float[],
                                                      const float[]);
    void send(TouchHandler handler, float x, float y, int id);
    engine::Vec2 toView(float x, float y) const;
    void closeView();

    TempFolder folder_{"test"};
    engine::TouchInput input_;
    std::unique_ptr<engine::HeadlessView> view_;
    std::unique_ptr<engine::Renderer> renderer_;
};
