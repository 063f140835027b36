// The fixture of the seasoning stage's tests: the game fixture in the design frame of a launch,
// entering view_1_1 as the running scene with a chosen meat, the stage's places in design
// coordinates, and the moves of a player (pouring each ingredient, rubbing the piece) made with
// real touches through the input path.
#pragma once

#include "engine/core/Geometry.h"
#include "tests/support/GameFixture.h"

#include <string>
#include <vector>

class view_1_1;

namespace engine {
class Node;
} // namespace engine

class SeasoningTest : public GameFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override;

    // A fresh view_1_1 with `meat` as Meet_int becomes the running scene (without a
    // transition) and one frame passes.
    view_1_1* enterStage(int meat = 1);

    static engine::Vec2 waitingSpot() { return {565, 395}; }
    static engine::Vec2 circleAt() { return {254, 484}; }
    static engine::Vec2 pieceAt() { return {254, 358}; }
    static engine::Vec2 nextButtonAt() { return {585, 1080}; }

    // Waits until ingredient `n` (1 to 5) has slid in and the gate is open.
    void waitForIngredient(int n);
    // Picks up the waiting ingredient and moves it onto the circle, where it lands; the finger
    // stays down.
    void landWaiting();
    // The same, and the finger lifted; no time has passed since the landing.
    void pourWaiting();
    // Every ingredient from the first arrival on, each poured as soon as it waits; ends at the
    // fifth pour's landing.
    void pourAll();
    // Puts a finger on the piece, which starts the rubbing (the finger stays down).
    void touchPiece();
    // `steps` rub steps, each a move of the finger at `at` and the squash's time after it.
    void rub(int steps, engine::Vec2 at = {254, 358});
    // Rubs the piece from the start to the end: 85 steps and the move that finishes, after
    // which no time has passed.
    void rubToTheEnd();

    // Where a node's actions leave it, to float rounding.
    static void expectAt(const engine::Node* node, engine::Vec2 at);

    // Effects requested and stops of all effects ("stop"), in order.
    std::vector<std::string> soundTrace() const;
    // How many times `file` was requested.
    size_t effectCount(const std::string& file) const;

    view_1_1* stage = nullptr;
};
