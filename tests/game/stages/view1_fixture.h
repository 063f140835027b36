// The fixture of the skewer stage's tests: the game fixture in the design frame of a launch,
// entering view_1 as the running scene, and the stage's places in design coordinates, so that
// the tests drive it with real touches through the input path.
#pragma once

#include "engine/core/Geometry.h"
#include "tests/support/GameFixture.h"

class view_1;

class View1Test : public GameFixture {
  protected:
    void SetUp() override;

    // A fresh view_1 becomes the running scene (without a transition) and one frame passes.
    view_1* enterStage();

    // Where the middle of plate `k` (0 to 7) is on the screen now.
    engine::Vec2 plateAt(int k) const;
    // The middle of the stick, where a dragged piece lands.
    static engine::Vec2 stickAt() { return {320, 805}; }
    static engine::Vec2 groupButtonAt(int j) { return {120 + 200 * float(j - 1), 50}; }
    static engine::Vec2 nextButtonAt() { return {585, 1080}; }

    // Picks the piece of plate `k` (of the page shown), drags it onto the stick, releases it
    // and waits until the gate is open again and the piece has come to rest.
    void landFrom(int k);
    // Taps group button `j` and waits until the plates show its pieces and the gate opens.
    void chooseGroup(int j);
    // Five pieces of the group shown, from plates 0, 1, 2, 3 and 0 of the first page.
    void fillStick();
    // Drags the strip sideways by `dx` points below the plates and lets it settle.
    void swipeStrip(float dx);

    // Events that the bridge's interstitial pacing sends out (ads, host calls, rating prompt).
    size_t pacingEvents() const;

    view_1* stage = nullptr;
};
