// The fixture of the grilling stage's tests: the game fixture in the design frame of a launch,
// with a skewer record and a meat already chosen, entering view_2 directly as the running scene,
// and the stage's places and moves in design coordinates, so that the tests play it with real
// touches through the input path.
#pragma once

#include "engine/core/Geometry.h"
#include "tests/support/GameFixture.h"

#include <functional>

class view_2;

class View2Test : public GameFixture {
  protected:
    void SetUp() override;

    // A fresh view_2 becomes the running scene (without a transition) and one frame passes.
    view_2* enterStage();
    // A fresh view_2 and the 1.2 s until the hand's first hint, as a player meets the stage:
    // the fade that brings it in holds touches back for 1.0 s of that.
    view_2* enterAndWaitForHint();

    static engine::Vec2 shakerAt(int i) {
        return i == 1 ? engine::Vec2{417, 260} : engine::Vec2{564, 272};
    }
    static engine::Vec2 circleAt() { return {310, 606}; }
    static engine::Vec2 stickAt() { return {310, 490}; }
    static engine::Vec2 exitAt() { return {585, 1080}; }

    // Picks up shaker `i` and carries it to the circle over a few frames; returns one frame
    // after the frame it reached the circle, with the finger lifted.
    void pour(int i);
    // Pours `first`, waits for the gate, pours the other: the side starts cooking 0.4 s later.
    void seasonSide(int first = 1);
    // Steps frames until `done` holds or `seconds` pass; the seconds it took, or -1.
    double stepUntil(const std::function<bool()>& done, double seconds);
    // Seasons a side and waits until the hand points at the skewer (half-way).
    void cookToHalf(int first = 1);
    // Taps the skewer and waits until the gate has opened again.
    void tapStick();
    float percent() const;

    view_2* stage = nullptr;
};
