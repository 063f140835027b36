// The engine booted headless as the runner boots it: touches through the real path from
// design points to a layer's space on any window size, and no touches while scenes change.
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class HeadlessTest : public HeadlessFixture {
  protected:
    // A running scene whose layer records where each began touch lands in its space.
    Layer* runRecordingLayer() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this, layer](const std::vector<Touch*>& touches, Event*) {
            const Vec2 gl =
                Director::getInstance()->convertToGL(touches.front()->getLocationInView());
            began_.push_back(layer->convertToNodeSpace(gl));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, layer);
        if (Director::getInstance()->getRunningScene())
            Director::getInstance()->replaceScene(scene);
        else
            Director::getInstance()->runWithScene(scene);
        step();
        return layer;
    }
    std::vector<Vec2> began_;
};

TEST_F(HeadlessTest, DesignPointsReachTheLayerUnchangedOnAnyWindow) {
    for (Size window : {Size(640, 1136), Size(1080, 1920), Size(320, 480)}) {
        openView(window);
        began_.clear();
        runRecordingLayer();
        touchDown(100, 200);
        touchUp(100, 200);
        ASSERT_EQ(began_.size(), 1u) << window.width;
        EXPECT_NEAR(began_[0].x, 100, 0.5f) << window.width;
        EXPECT_NEAR(began_[0].y, 200, 0.5f) << window.width;
    }
}

TEST_F(HeadlessTest, NoTouchReachesAnyScreenWhileAFadeRuns) {
    runRecordingLayer();
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    step();
    tap(50, 50);
    advance(1.0);
    EXPECT_TRUE(began_.empty());
    EXPECT_FALSE(Director::getInstance()->isInTransition());
}

TEST_F(HeadlessTest, TimeAdvancesByTheAnimationIntervalOnly) {
    runRecordingLayer();
    advance(60.0);
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 60.0 + 1.0 / 60, 1e-6);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3601u);
}

} // namespace
