// The screen skeleton on a probe screen: creation, the touch point, one-shot named callbacks
// and the back key, through the real input path and the Director's frames.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "game/base/BackKey.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenFactory.h"
#include "game/base/ScreenTouch.h"
#include "tests/support/GameFixture.h"

#include <optional>

namespace {

// A minimal screen records what reaches it, touch points, ended touches, accepted back presses and
// runs of a named callback, and the tests compare those records with what the fixture sent in.
// runProbe() starts a scene around a new Probe, then touches, keys and advance() drive it as a
// running game would. Creation, listener registration and the first timer all happen in init(), so
// a test that needs a failed start sets the shared failInit flag before creating anything.
class Probe : public engine::Layer, public ScreenFactory<Probe> {
  public:
    using ScreenFactory<Probe>::create;
    // Static because create() builds the object and runs init() itself, so a test has no instance
    // to prepare beforehand.
    static inline bool failInit = false;

    bool init() override {
        // Failure returns before the registrations below, so a screen that fails has no touch or
        // key handling and no timer set up by this method.
        if (!engine::Layer::init() || failInit) return false;
        registerTouches(this);
        registerBackKey(this);
        SCHEDULE_ONCE(enableKeypad, kEnableKeypadDelay);
        return true;
    }
    std::string typeName() const override { return "Probe"; }

    void onTouchesBegan(const TouchList& touches, engine::Event*) {
        // Both fields are overwritten on each call, and an empty list would leave them without a
        // value.
        first = firstTouchPoint(touches, this);
        last = lastTouchPoint(touches, this);
    }
    void onTouchesMoved(const TouchList& touches, engine::Event*) {
        if (auto point = firstTouchPoint(touches, this)) logTouchMove(*point);
    }
    void onTouchesEnded(const TouchList&, engine::Event*) { ++ended; }

    void enableKeypad() { setKeyboardEnabled(true); }
    void onKeyReleased(int keyCode, engine::Event*) override {
        // Other keys return here, so they neither count nor start the timer that turns the
        // keyboard on again.
        if (!takeBackKey(this, keyCode)) return;
        ++backPresses;
        // If the request made in init() is still pending, this one is dropped and the earlier
        // timing stands.
        SCHEDULE_ONCE(enableKeypad, kEnableKeypadDelay);
    }

    void touch_On() { ++touchOnRuns; }
    void requestTouchOn(float delay) { SCHEDULE_ONCE(touch_On, delay); }
    void dropTouchOn() { UNSCHEDULE_ONCE(touch_On); }

    std::optional<engine::Vec2> first, last;
    int ended = 0;
    int backPresses = 0;
    int touchOnRuns = 0;
};

class SkeletonTest : public GameFixture {
  protected:
    void TearDown() override {
        // The flag outlives the fixture. Left set, it would make Probe creation fail in later
        // tests of the same process.
        Probe::failInit = false;
        GameFixture::TearDown();
    }

    Probe* runProbe() {
        engine::Scene* scene = Probe::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        // The cast relies on the Probe being the scene's first child, so failInit must be false
        // when this is called.
        return static_cast<Probe*>(scene->getChildren().front());
    }
};

TEST_F(SkeletonTest, CreateHandsAnInitialisedScreenToThePool) {
    Probe* probe = Probe::create();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->referenceCount(), 1u);
    EXPECT_EQ(probe->getContentSize(), engine::Director::getInstance()->getWinSize());
    // createScene() makes its own screen, separate from the one above, and the scene's name comes
    // from typeName().
    engine::Scene* scene = Probe::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->screenName(), "Probe");
}

TEST_F(SkeletonTest, FailedInitGivesNullAndAnEmptyScene) {
    // One failed create() and one failed createScene() give the two log lines expected below. The
    // scene itself still exists, just without a child.
    Probe::failInit = true;
    EXPECT_EQ(Probe::create(), nullptr);
    EXPECT_EQ(Probe::createScene()->getChildrenCount(), 0u);
    EXPECT_EQ(logLines().size(), 2u) << "each failure says so";
}

TEST_F(SkeletonTest, FirstAndLastTouchOfTheList) {
    Probe* probe = runProbe();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // View pixels, origin top-left, in the order the fingers went down.
    TouchList touches = {engine::Touch::create(1, {100, height - 200}),
                         engine::Touch::create(2, {500, height - 900})};
    // View y grows downwards and screen y upwards, so a finger at height - 200 becomes y = 200.
    // The probe stands at the origin, so no offset is added.
    EXPECT_EQ(firstTouchPoint(touches, probe), engine::Vec2(100, 200));
    EXPECT_EQ(lastTouchPoint(touches, probe), engine::Vec2(500, 900));
}

TEST_F(SkeletonTest, TouchPointIsInTheScreensOwnSpace) {
    Probe* probe = runProbe();
    probe->setPosition(-330, 570);
    touchDown(54, 1082);
    ASSERT_TRUE(probe->first);
    // The screen's own position is taken off the touch: 54 - (-330) = 384 and 1082 - 570 = 512.
    EXPECT_EQ(*probe->first, engine::Vec2(384, 512));
}

TEST_F(SkeletonTest, EmptyListHasNoPoint) {
    Probe* probe = runProbe();
    EXPECT_FALSE(firstTouchPoint({}, probe));
    EXPECT_FALSE(lastTouchPoint({}, probe));
}

TEST_F(SkeletonTest, MoveWritesTheDebugLine) {
    runProbe();
    touchDown(10, 20);
    touchMove(320.4f, 568.6f);
    // Coordinates are rounded, not cut: 568.6 gives 569. The touch down adds no line of its own.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"x=320,y=569"}));
}

TEST_F(SkeletonTest, PendingNameIsScheduledOnceFromTheFirstRequest) {
    Probe* probe = runProbe();
    probe->requestTouchOn(0.5f);
    advance(0.25);
    probe->requestTouchOn(0.5f); // dropped: still pending
    EXPECT_TRUE(probe->isScheduled("touch_On"));
    advance(0.25);
    // The run is due at 0.5 s. Had the second request replaced the first, it would be due at 0.75
    // s and the count would still be 0 here.
    EXPECT_EQ(probe->touchOnRuns, 1) << "timed from the first request";
    advance(0.5);
    EXPECT_EQ(probe->touchOnRuns, 1);
    probe->requestTouchOn(0.5f); // free again once it has run
    advance(0.5);
    EXPECT_EQ(probe->touchOnRuns, 2);
}

TEST_F(SkeletonTest, UnscheduleDropsThePendingName) {
    Probe* probe = runProbe();
    probe->requestTouchOn(0.3f);
    probe->dropTouchOn();
    advance(0.5);
    EXPECT_EQ(probe->touchOnRuns, 0);
}

TEST_F(SkeletonTest, CallbackPendingAtTheEndOfTheFadeNeverRuns) {
    Probe* probe = runProbe();
    // The scene change lets go of the old screen, so the test holds its own reference to read the
    // counter afterwards, and releases it once that is done.
    probe->retain();
    // Due at 1.5 s, after the one-second fade has ended but inside the 1.9 s advanced below, so a
    // surviving timer would show up in the count.
    probe->requestTouchOn(1.5f);
    changeScreen("", [] { return engine::Scene::create(); }, kSceneFadeDuration);
    advance(0.9);
    advance(1.0);
    EXPECT_EQ(probe->touchOnRuns, 0);
    probe->release();
    std::vector<engine::TraceEvent> asked = trace.ofType("scene");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().str("transition"), "fade");
    EXPECT_EQ(asked.back().num("duration"), 1.0);
}

TEST_F(SkeletonTest, BackKeyWithinTheFirstSecondIsAnsweredEveryTime) {
    Probe* probe = runProbe();
    for (int i = 0; i < 3; ++i) {
        pressKey(engine::KeyCode::kBack);
        step();
    }
    EXPECT_EQ(probe->backPresses, 3);
}

TEST_F(SkeletonTest, AfterTheFirstSecondPressesWithinASecondAreIgnored) {
    Probe* probe = runProbe();
    // Passes the timer started in init(), so the presses below depend on the timers that accepted
    // presses start.
    advance(1.1);
    ASSERT_TRUE(probe->isKeyboardEnabled());
    pressKey(engine::KeyCode::kBack);
    EXPECT_EQ(probe->backPresses, 1);
    advance(0.5);
    pressKey(engine::KeyCode::kBack);
    EXPECT_EQ(probe->backPresses, 1);
    // Now 2.2 s in, 1.1 s after the accepted press. The ignored press at 1.6 s must not restart
    // the wait, or this one would be lost too.
    advance(0.6);
    pressKey(engine::KeyCode::kBack);
    EXPECT_EQ(probe->backPresses, 2);
}

TEST_F(SkeletonTest, OtherKeysChangeNothing) {
    Probe* probe = runProbe();
    for (int code :
         {engine::KeyCode::kEnter, engine::KeyCode::kMenu, engine::KeyCode::kBackspace}) {
        pressKey(code);
        // The first key falls inside the first second and the later two after it, so both phases
        // are covered.
        advance(1.1);
    }
    EXPECT_EQ(probe->backPresses, 0);
    EXPECT_TRUE(probe->isKeyboardEnabled());
}

} // namespace
