// GLFixture: a headless view and renderer of a chosen window size, handed to the Director,
// with the frame read back in design coordinates. Tests that look at pixels derive from it:
// the last frame of every step is drawn, and every frame drawn through the renderer itself.
#pragma once

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

namespace engine {
class Node;
class Scene;
class Texture2D;
} // namespace engine

class GLFixture : public ::testing::Test {
  public:
    static constexpr engine::Size kDesign{640, 1136};

    // A texture of one straight-alpha colour, premultiplied as loaded pictures are.
    static engine::Texture2D* solidTexture(int width, int height, engine::Color4B color);

  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the view by one of `frameSize` pixels showing the design frame (exact fit).
    void openView(engine::Size frameSize);
    void closeView();

    // A scene holding `node`, running on the Director.
    engine::Scene* runWith(engine::Node* node);
    // `frames` Director frames (timers, actions); the last one is drawn.
    void step(int frames = 1);
    // One frame of `root` alone, drawn straight through the renderer.
    void drawOnly(engine::Node* root);

    // The drawn pixel under a design point, and the whole frame (rows from the top).
    engine::Color4B pixelAt(float x, float y) const;
    engine::Image readFrame() const;

    engine::Renderer& renderer() { return *run_.renderer(); }
    engine::HeadlessView& view() { return *run_.view(); }

  private:
    engine::HeadlessRun run_;
    engine::HeadlessDriver driver_{run_};
};

// Channels within `tolerance` of each other, for blends that round.
::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                     int tolerance = 2);
