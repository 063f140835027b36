// The skewer stage's test fixture.
#include "tests/game/stages/view1_fixture.h"

#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/stages/view_1.h"

void View1Test::SetUp() {
    GameFixture::SetUp();
    // A view of half the design size, so every design point is exact in view pixels and
    // touches take the real conversion.
    openView({kDesignWidth / 2, kDesignHeight / 2});
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
}

view_1* View1Test::enterStage() {
    stage = static_cast<view_1*>(enterScene(view_1::createScene()));
    return stage;
}

engine::Vec2 View1Test::plateAt(int k) const {
    const engine::Sprite* plate = stage->plate[k];
    return plate->getParent()->convertToWorldSpace(plate->getPosition());
}

void View1Test::landFrom(int k) {
    const engine::Vec2 from = plateAt(k);
    touchDown(from.x, from.y);
    step();
    touchMove(from.x, (from.y + stickAt().y) / 2);
    step();
    touchMove(stickAt().x, stickAt().y);
    step();
    touchUp(stickAt().x, stickAt().y);
    // Looked up each frame: a piece that did not land goes.
    const int tag = 1000 + stage->pick_count;
    const bool settled = driver().waitUntil(
        [&] {
            const engine::Node* piece = stage->getChildByTag(tag);
            return !stage->touch_locked && (!piece || piece->getNumberOfRunningActions() == 0);
        },
        kPatience);
    EXPECT_TRUE(settled) << "the piece of plate " << k << " did not settle";
}

void View1Test::chooseGroup(int j) {
    tap(groupButtonAt(j).x, groupButtonAt(j).y);
    waitForTouch();
}

void View1Test::fillStick() {
    for (int k : {0, 1, 2, 3, 0})
        landFrom(k);
}

void View1Test::swipeStrip(float dx) {
    // Below the plates' bottom row, inside the panel, starting at the side it moves away from.
    const engine::Vec2 from = {dx < 0 ? 620.0f : 20.0f, 110};
    drag(from, {from.x + dx, from.y}, 0.3);
    touchUp(from.x + dx, from.y);
    advance(2.0);
}

size_t View1Test::pacingEvents() const {
    size_t count = 0;
    for (const engine::TraceEvent& event : trace.events())
        if (event.ev() == "ads" || event.ev() == "host" || event.ev() == "review") ++count;
    return count;
}
