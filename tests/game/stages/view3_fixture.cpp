// The serving stage's test fixture.
#include "tests/game/stages/view3_fixture.h"

#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PlayStates.h"
#include "game/stages/view_3.h"

#include <algorithm>

void View3Test::SetUp() {
    GameFixture::SetUp();
    // The canvas and the pictures' sizes need GL; half the design size keeps every design
    // point exact in view pixels and costs a quarter of the drawing.
    openView({kDesignWidth / 2, kDesignHeight / 2});
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
    // Served at the earliest moment of the grilling stage, with the fourth meat.
    Meet_int = 4;
    Meet_sub_int = 3;
    opacity = 126;
}

view_3* View3Test::enterStage() {
    stage = static_cast<view_3*>(enterScene(view_3::createScene()));
    return stage;
}

engine::Vec2 View3Test::choiceAt(int j) const {
    return stage->sub_panel->convertToWorldSpace(stage->choice_grid_pos[j]);
}

engine::Vec2 View3Test::closeAt() const {
    return stage->sub_panel->convertToWorldSpace(stage->close_btn->getPosition());
}

void View3Test::openCategory(int c) {
    tap(iconAt(c).x, iconAt(c).y);
    waitForPlay(play::kChoosing);
    waitForTouch();
}

double View3Test::pick(int j) {
    const engine::Vec2 at = choiceAt(j);
    tap(at.x, at.y);
    const double tapped = engine::Trace::time();
    waitForTouch();
    return engine::Trace::time() - tapped;
}

void View3Test::decorateAll(int choice) {
    for (int c = 1; c <= 4; ++c) {
        openCategory(c);
        pick(choice);
    }
}

void View3Test::readyToEat() {
    decorateAll();
    tap(nextButtonAt().x, nextButtonAt().y);
    waitForPlay(play::kReadyToEat);
    waitForTouch();
}

void View3Test::biteAt(engine::Vec2 at) {
    tap(at.x, at.y);
    step();
}

std::vector<std::string> View3Test::praises() const {
    std::vector<std::string> clips;
    for (const std::string& file : effects())
        if (std::find(std::begin(kPraiseClips) + 1, std::end(kPraiseClips), file) !=
            std::end(kPraiseClips))
            clips.push_back(file);
    return clips;
}

size_t View3Test::countEffect(const std::string& file) const {
    const std::vector<std::string> all = effects();
    return size_t(std::count(all.begin(), all.end(), file));
}
