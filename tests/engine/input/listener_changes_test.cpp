// Listeners switched on and off, paused with their node, and changed in the middle of a
// dispatch.
#include "tests/engine/input/input_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace input_test;

// Enabled and paused ----------------------------------------------------------------------

TEST_F(InputTest, DisabledListenerGetsNothingUntilEnabledAgain) {
    auto* listener = recordAll("a", addNode(scene_));
    listener->setEnabled(false);
    down(0);
    listener->setEnabled(true);
    up(0);
    // The began call was missed, yet the end still arrives: all-at-once listeners need no claim to
    // hear the later phases.
    EXPECT_EQ(calls_, (Calls{"a:ended0"}));
}

TEST_F(InputTest, DisabledOneByOneListenerNeitherClaimsNorSwallows) {
    recordAll("back", addNode(scene_));
    // Would claim and swallow the touch if it were enabled, so the line from "back" proves it was
    // skipped entirely.
    auto* front = recordOne("front", addNode(scene_), true, [](Touch*) { return true; });
    front->setEnabled(false);
    down(0);
    EXPECT_EQ(calls_, (Calls{"back:began0"}));
}

TEST_F(InputTest, ListenersOfNodesThatAreNotRunningGetNothing) {
    // Not in the scene yet. Its listener can be registered all the same and starts to hear touches
    // once the node runs.
    Node* detached = Node::create();
    recordAll("detached", detached);
    Node* leaving = addNode(scene_);
    recordAll("leaving", leaving);
    // Removing the node drops its parent's reference; this one keeps it alive until it is added
    // again, and the release below balances it.
    leaving->retain();
    // Passing false skips the cleanup, so the listener stays registered and is merely inactive
    // while the node is out of the scene.
    leaving->removeFromParentAndCleanup(false);
    down(0);
    EXPECT_TRUE(calls_.empty());

    scene_->addChild(detached);
    scene_->addChild(leaving);
    leaving->release();
    up(0);
    // "leaving" was added back last, so it is now the later sibling and hears first.
    EXPECT_EQ(calls_, (Calls{"leaving:ended0", "detached:ended0"}));
}

TEST_F(InputTest, CleanupRemovesTheListenersOfANode) {
    Node* node = addNode(scene_);
    auto* listener = recordAll("a", node);
    // Unlike the removal without cleanup above, this one unregisters the node's listeners.
    node->removeFromParent();
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(InputTest, RemovingForATargetReachesItsSubtreeOnlyWhenRecursive) {
    // The first round leaves the listener below the parent in place and the second removes it as
    // well.
    for (bool recursive : {false, true}) {
        Node* parent = addNode(scene_);
        auto* own = recordAll("parent", parent);
        // Two levels below the parent, so the recursive removal has to go deeper than direct
        // children.
        auto* below = recordAll("child", addNode(addNode(parent)));
        // Belongs to no node, so removal by target must leave it alone in both rounds.
        auto* fixed = EventListenerKeyboard::create();
        dispatcher()->addEventListenerWithFixedPriority(fixed, 1);
        dispatcher()->removeEventListenersForTarget(parent, recursive);
        EXPECT_FALSE(own->isRegistered());
        EXPECT_EQ(below->isRegistered(), !recursive) << recursive;
        EXPECT_TRUE(fixed->isRegistered());
        // Takes out what the round left over, so the next one starts with no listeners.
        dispatcher()->removeAllEventListeners();
        EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    }
}

TEST_F(InputTest, ExplicitPauseAndResumeOfATarget) {
    Node* parent = addNode(scene_);
    Node* child = addNode(parent);
    recordAll("parent", parent);
    recordAll("child", child);
    dispatcher()->pauseEventListenersForTarget(parent, true);
    down(0);
    // The pause covered the child too, but this resume is not recursive, so the child stays silent
    // for the end of the touch.
    dispatcher()->resumeEventListenersForTarget(parent, false);
    up(0);
    EXPECT_EQ(calls_, (Calls{"parent:ended0"}));
}

// Changing listeners during a dispatch ------------------------------------------------------

TEST_F(InputTest, ListenerRemovedByAnEarlierOneGetsNothing) {
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    // Lies behind the front node, so it is still waiting for its turn when the front callback
    // removes it.
    auto* behind = recordAll("back", back);
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        calls_.push_back("front");
        dispatcher()->removeEventListener(behind);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front);
    down(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"front"}));
    // One line for two events: during the began event the listener was still in line and was
    // skipped, while at the end of the touch it is no longer registered at all.
    EXPECT_EQ(logLinesContaining("removed during this touch began and is skipped"), 1u);
}

TEST_F(InputTest, ListenerRemovedAndAddedAgainByAnEarlierOneWaitsForTheNextEvent) {
    Node* back = addNode(scene_);
    auto* behind = recordAll("back", back);
    auto* front = EventListenerTouchAllAtOnce::create();
    front->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        dispatcher()->removeEventListener(behind);
        // The listener is registered again before its turn comes, but that counts as a new
        // registration. It misses the running began event and hears the end.
        dispatcher()->addEventListenerWithSceneGraphPriority(behind, back);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(front, addNode(scene_));
    down(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"back:ended0"}));
}

TEST_F(InputTest, ListenerRemovedInItsOwnCallbackGetsNoFurtherCallbacks) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        calls_.push_back("began" + std::to_string(touch->getId()));
        // Removes the listener while the first of two touches is being delivered. Although the
        // callback then claims touch 1, neither the began call for touch 2 nor the end of touch 1
        // may follow.
        dispatcher()->removeEventListener(listener);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    int ids[] = {1, 2};
    float xs[] = {0, 0}, ys[] = {0, 0};
    input_.handleTouchesBegin(2, ids, xs, ys);
    input_.handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"began1"}));
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(InputTest, NodeFreedByAnEarlierListenerTakesItsListenersWithIt) {
    Node* back = addNode(scene_);
    recordAll("back", back);
    auto* front = EventListenerTouchAllAtOnce::create();
    front->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        calls_.push_back("front");
        back->removeFromParent(); // the last reference: the node is freed here
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(front, addNode(scene_));
    // Drops the pool's references, so that the scene holds the last one to the back node. Without
    // this the removal in the callback would not free the node during the dispatch.
    AutoreleasePool::instance().drain();
    down(0);
    EXPECT_EQ(calls_, (Calls{"front"}));
}

TEST_F(InputTest, LayerFreedInsideItsOwnKeyCallbackIsSafe) {
    struct Leaving : Layer {
        static Leaving* create() {
            auto* layer = new Leaving();
            layer->init();
            layer->autorelease();
            return layer;
        }
        void onKeyReleased(int, Event*) override {
            // The order matters: removing the layer may destroy it while this method is still on
            // the stack, so nothing may use the layer after that call.
            setKeyboardEnabled(false);
            removeFromParent();
        }
    };
    Leaving* layer = Leaving::create();
    scene_->addChild(layer);
    layer->setKeyboardEnabled(true);
    // As in the test above, the drain leaves the scene as the layer's last owner, so the callback
    // really frees it. The checks that follow look at the scene and the dispatcher, not at the
    // layer.
    AutoreleasePool::instance().drain();
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(InputTest, ListenerAddedDuringADispatchHearsFromTheNextEventOn) {
    Node* back = addNode(scene_);
    auto* front = EventListenerTouchAllAtOnce::create();
    front->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        calls_.push_back("front");
        // The new listener's node lies behind the front one, a place the running dispatch has yet
        // to pass. It must still wait, so "late" has an end and no began.
        recordAll("late", back);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(front, addNode(scene_));
    down(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"front", "late:ended0"}));
}

TEST_F(InputTest, ListenerCanBeAddedAgainAfterItWasRemovedMidDispatch) {
    Node* node = addNode(scene_);
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        calls_.push_back("began");
        // Removed and added again inside its own callback. The touch that caused it must not call
        // it a second time, and the next one must reach it, giving one "began" for each of the two
        // touches.
        dispatcher()->removeEventListener(listener);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    down(0);
    down(1);
    EXPECT_EQ(calls_, (Calls{"began", "began"}));
    // One registration remains, so the removed entry does not linger beside the new one.
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
}

TEST_F(InputTest, RegisteringTwiceOrWithoutANodeIsRefusedWithALogLine) {
    auto* listener = recordAll("a", addNode(scene_));
    // The second registration is refused and the first stays as it was, so the touch at the end is
    // recorded once.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), nullptr);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    // The three refusals write different messages, so each count of 1 belongs to one of the calls
    // above.
    EXPECT_EQ(logLinesContaining("already registered"), 1u);
    EXPECT_EQ(logLinesContaining("has no node"), 1u);
    EXPECT_EQ(logLinesContaining("null listener"), 1u);
    down(0);
    EXPECT_EQ(calls_, (Calls{"a:began0"}));
}

} // namespace
} // namespace engine
