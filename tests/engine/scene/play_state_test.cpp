// Play states: a screen layer that offers one gives it to its scene; the Director traces each
// change once, and each new scene's first; the scene dump carries it, and the headless driver
// waits on it frame by frame.
#include "engine/core/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PlayState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// A screen whose play state the test sets.
class Waiter : public Layer, public PlaySource {
  public:
    // The layer comes back autoreleased, so the caller owns no reference to it; enter() adds it to
    // a scene before the next frame runs.
    static Waiter* make() {
        auto* waiter = new Waiter();
        waiter->init();
        waiter->autorelease();
        return waiter;
    }
    PlayState playState() const override { return play; }
    PlayState play{"waiting", false};
};

class PlayStateTest : public HeadlessFixture {
  protected:
    // Builds a scene around one Waiter, makes it the running one and runs a frame. That frame
    // traces the scene's first state, so a test's later changes count from there.
    Waiter* enter(const std::string& name, PlayState play = {"waiting", false}) {
        Scene* scene = Scene::create();
        scene->setName(name);
        Waiter* waiter = Waiter::make();
        waiter->play = std::move(play);
        scene->addChild(waiter);
        // The first scene of a test has nothing to replace, so it is started with runWithScene;
        // later ones go through replaceScene.
        if (Director::getInstance()->getRunningScene())
            Director::getInstance()->replaceScene(scene);
        else
            Director::getInstance()->runWithScene(scene);
        step();
        return waiter;
    }

    // The play_state events as "scene:state:touch", in order.
    std::vector<std::string> traced() const {
        std::vector<std::string> lines;
        for (const TraceEvent& event : trace.ofType("play_state"))
            lines.push_back(event.str("scene") + ":" + event.str("state") + ":" +
                            (event.flag("touch") ? "open" : "shut"));
        return lines;
    }
};

// Four lines from two scenes: entering gives waiting:shut, the three idle frames add nothing,
// opening the gate gives one line although two frames follow, and busy gives the next. The second
// scene starts with the values the first ended on and is still traced, once.
TEST_F(PlayStateTest, EachChangeIsTracedOnceAndEachNewScenesFirst) {
    Waiter* waiter = enter("first");
    step(3);
    waiter->play.touch = true;
    step(2);
    waiter->play.state = "busy";
    step();
    // The same state in a new scene is that scene's first.
    enter("second", waiter->play);
    step();
    EXPECT_EQ(traced(), (std::vector<std::string>{"first:waiting:shut", "first:waiting:open",
                                                  "first:busy:open", "second:busy:open"}));
}

TEST_F(PlayStateTest, ATouchBetweenFramesIsTracedAtTheFrameItCameAfter) {
    Waiter* waiter = enter("first");
    // Read before the touch is set and the next frame runs, so the event has to carry the number
    // that stood when the change was made.
    const uint64_t frame = Trace::frame();
    waiter->play.touch = true;
    step();
    const std::vector<TraceEvent> events = trace.ofType("play_state");
    // One event from enter() and one for the touch; the assert also keeps back() off an empty
    // list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back().frame(), frame);
}

TEST_F(PlayStateTest, TheDumpCarriesItOnlyForAScreenThatHasOne) {
    Waiter* waiter = enter("first");
    waiter->play = {"ready", true};
    const std::string withState =
        sceneJson(describeScene(Director::getInstance()->getRunningScene()));
    // Searching backwards from position 0 makes this a starts-with check: the state and the gate
    // come right after the scene's name and before the hash.
    EXPECT_EQ(withState.rfind("{\"scene\":\"first\",\"play_state\":\"ready\",\"touch\":true,"
                              "\"hash\":",
                              0),
              0u)
        << withState;
    // This scene is described without being run, and its layer is a plain one that offers no
    // state.
    Scene* plain = Scene::create();
    plain->addChild(Layer::create());
    EXPECT_EQ(sceneJson(describeScene(plain)).find("play_state"), std::string::npos);
    EXPECT_FALSE(playStateOf(plain));
    EXPECT_FALSE(playStateOf(nullptr));
}

TEST_F(PlayStateTest, TheDriverWaitsForAStateOrTheGateAndSaysWhenItDoesNotCome) {
    Waiter* waiter = enter("first");
    waiter->scheduleOnce([waiter] { waiter->play.state = "ready"; }, 0.5f, "ready");
    waiter->scheduleOnce([waiter] { waiter->play.touch = true; }, 1.0f, "open");
    // The state comes at 0.5 s and the gate at 1.0 s. A wait of 0.25 s ends too early, the next
    // one stops near 0.5 s, and 0.1 s more with the gate asked for still ends before 1.0 s.
    EXPECT_FALSE(driver().waitForPlay("ready", 0.25));
    EXPECT_TRUE(driver().waitForPlay("ready", 1.0));
    EXPECT_EQ(waiter->play.state, "ready");
    EXPECT_FALSE(waiter->play.touch) << "it stopped at the state, before the gate";
    EXPECT_FALSE(driver().waitForPlay("ready", 0.1, true));
    EXPECT_TRUE(driver().waitForTouch(1.0));
    EXPECT_TRUE(driver().playState()->touch);
    EXPECT_TRUE(driver().waitForPlay("ready", 0, true)) << "already there: no frame needed";
}

} // namespace
} // namespace engine
