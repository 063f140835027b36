// Input: listener order, claiming and swallowing, pausing and enabling, changes to the
// listeners in the middle of a dispatch, raw touch bookkeeping, keys, the layer's keyboard
// switch and the exact-fit conversion of view pixels to the design frame.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// Gives each test an empty running scene and a raw touch source. Tests feed input_, listeners
// append to calls_ in the order they are called, and comparing the whole vector checks order,
// missing calls and extra calls at once. Log lines are collected in trace_ so that refusals can be
// counted.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Many tests provoke log lines on purpose. They are read back from trace_, so echoing them
        // is switched off until teardown.
        setLogEcho(false);
        Trace::attach(&trace_);
        // The Director is shared by all tests in the process, so it is reset before a new scene is
        // set running.
        Director::getInstance()->reset();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override {
        // The order matters: the scenes go first, then the remaining listeners, then the objects
        // still waiting in the autorelease pool. The sink is detached after that because it is a
        // member of this fixture and must not stay attached once the fixture is destroyed.
        Director::getInstance()->reset();
        dispatcher()->removeAllEventListeners();
        AutoreleasePool::instance().drain();
        Trace::detach(&trace_);
        setLogEcho(true);
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The returned pointer is borrowed. Once the autorelease pool is drained, the parent holds the
    // last reference, and removing the node frees it.
    Node* addNode(Node* parent, int localZ = 0) {
        Node* node = Node::create();
        parent->addChild(node, localZ);
        return node;
    }

    // An all-at-once listener on `node` that writes "<name>:<phase><ids>" for every call.
    EventListenerTouchAllAtOnce* recordAll(const std::string& name, Node* node) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Builds one callback per phase. Only the pointer to the phase text is captured, which
        // works because the callers pass string literals.
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string line = name + ":" + phase;
                // Ids are joined without a separator, so touches 5 and 2 in one moved call give
                // "a:moved52".
                for (Touch* touch : touches)
                    line += std::to_string(touch->getId());
                calls_.push_back(line);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // A one-by-one listener that claims the touches for which `claims` says so.
    EventListenerTouchOneByOne* recordOne(const std::string& name, Node* node, bool swallow,
                                          std::function<bool(Touch*)> claims) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claims](Touch* touch, Event*) {
            // The call is recorded before the claim is decided, so a touch that is refused still
            // leaves a began line.
            calls_.push_back(name + ":began" + std::to_string(touch->getId()));
            // The claims function is stored in the listener. Whatever it captures by reference has
            // to outlive the dispatches of the test.
            return claims(touch);
        };
        auto record = [this, name](const char* phase) {
            return [this, name, phase](Touch* touch, Event*) {
                calls_.push_back(name + ":" + phase + std::to_string(touch->getId()));
            };
        };
        listener->onTouchMoved = record("moved");
        listener->onTouchEnded = record("ended");
        listener->onTouchCancelled = record("cancelled");
        // With a null node the listener is returned unregistered.
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The addresses of the parameters serve as arrays of length one, which live for the duration
    // of the call.
    void down(int id, float x = 10, float y = 10) { input_.handleTouchesBegin(1, &id, &x, &y); }
    void move(int id, float x = 20, float y = 20) { input_.handleTouchesMove(1, &id, &x, &y); }
    void up(int id, float x = 20, float y = 20) { input_.handleTouchesEnd(1, &id, &x, &y); }

    // Counts log lines, not occurrences: a line that holds the text twice adds one.
    size_t logLinesContaining(const std::string& text) const {
        size_t n = 0;
        for (const TraceEvent& event : trace_.ofType("log")) {
            if (event.str("text").find(text) != std::string::npos) ++n;
        }
        return n;
    }

    MemoryTraceSink trace_;
    Scene* scene_ = nullptr;
    TouchInput input_;
    std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

// Order ---------------------------------------------------------------------------------

struct NodePlacement {
    // A parent has to be listed before its children, because the test looks it up by name among
    // the nodes already built and at() throws for an unknown one.
    std::string name;
    std::string parent; // empty: the scene
    int localZ = 0;
    float globalZ = 0;
};

// One tree to build and the order in which its nodes must hear a touch.
struct OrderCase {
    const char* what;
    std::vector<NodePlacement> nodes; // added in this order; each gets a listener
    Calls expected;                   // names, front-most first
};

class InputOrderTest : public InputTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InputOrderTest, FrontMostNodeHearsFirst) {
    std::map<std::string, Node*> nodes;
    for (const NodePlacement& placed : GetParam().nodes) {
        Node* node =
            addNode(placed.parent.empty() ? scene_ : nodes.at(placed.parent), placed.localZ);
        node->setGlobalZOrder(placed.globalZ);
        nodes[placed.name] = node;
        // Listeners are registered in the same order as the nodes are added. A result that differs
        // from the listing, such as b before a for two equal siblings, must therefore come from
        // the tree and the z values.
        recordAll(placed.name, node);
    }
    down(0);
    // The cases list bare names. They are widened to the recorded form here, so "b", "a" becomes
    // "b:began0", "a:began0".
    Calls expected;
    for (const std::string& name : GetParam().expected)
        expected.push_back(name + ":began0");
    EXPECT_EQ(calls_, expected);
}

// Local z ranks a node only among its siblings and against its parent: n1 with z 5 under n with z
// -1 still comes after p, giving p, n1, n. Global z is compared before any of that, so b with
// global -1 falls behind c although its local z is 3.
INSTANTIATE_TEST_SUITE_P(
    Tree, InputOrderTest,
    ::testing::Values(
        OrderCase{"equal z: the later sibling is drawn over the earlier",
                  {{"a", ""}, {"b", ""}},
                  {"b", "a"}},
        OrderCase{"a higher local z wins over arrival", {{"a", "", 2}, {"b", "", 1}}, {"a", "b"}},
        OrderCase{"a child is in front of its parent", {{"p", ""}, {"c", "p"}}, {"c", "p"}},
        OrderCase{"a negative child is behind its parent, a positive one in front",
                  {{"p", ""}, {"n", "p", -1}, {"q", "p", 1}},
                  {"q", "p", "n"}},
        OrderCase{"a later sibling is in front of the earlier one's whole subtree",
                  {{"p", ""}, {"p1", "p"}, {"p2", "p1"}, {"s", ""}},
                  {"s", "p2", "p1", "p"}},
        OrderCase{"a negative subtree stays behind its parent",
                  {{"p", ""}, {"n", "p", -1}, {"n1", "n", 5}},
                  {"p", "n1", "n"}},
        OrderCase{"global z counts before the tree",
                  {{"a", "", 0, 1}, {"b", ""}, {"b1", "b"}},
                  {"a", "b1", "b"}},
        OrderCase{"a negative global z puts a node behind all others",
                  {{"a", ""}, {"b", "a", 3, -1}, {"c", ""}},
                  {"c", "a", "b"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
        // Test names may hold only letters, digits and underscores, so the index is used instead
        // of the descriptive sentence.
        return "Case" + std::to_string(info.index);
    });

TEST_F(InputTest, OrderFollowsZOrderChangesMadeAfterRegistration) {
    Node* a = addNode(scene_);
    Node* b = addNode(scene_);
    recordAll("a", a);
    recordAll("b", b);
    // As the later sibling, b would hear first at equal z. Raising a after both listeners are
    // registered reverses that, so the order cannot be fixed at registration.
    a->setLocalZOrder(1);
    down(0);
    EXPECT_EQ(calls_, (Calls{"a:began0", "b:began0"}));
}

TEST_F(InputTest, SeveralListenersOnOneNodeKeepTheirArrivalOrder) {
    Node* node = addNode(scene_);
    recordAll("first", node);
    // Within one node the earlier listener goes first, the reverse of the rule for sibling nodes
    // at equal z.
    recordAll("second", node);
    down(0);
    EXPECT_EQ(calls_, (Calls{"first:began0", "second:began0"}));
}

TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    // Registers a listener with a number instead of a node. Negative numbers are heard before the
    // scene graph, positive ones after it, and equal ones in order of arrival, so +1a precedes
    // +1b.
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event* event) {
            // A fixed-priority listener belongs to no node, so there is no current target while it
            // is called.
            EXPECT_EQ(event->getCurrentTarget(), nullptr);
            calls_.push_back(name);
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("+3", 3);
    fixed("+1a", 1);
    fixed("-1", -1);
    auto* graph = EventListenerTouchAllAtOnce::create();
    graph->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
        calls_.push_back("node");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(graph, addNode(scene_));
    fixed("-5", -5);
    fixed("+1b", 1);
    // Zero is refused with a log line, which is why "zero" is absent from the expected calls.
    fixed("zero", 0);
    down(0);
    EXPECT_EQ(calls_, (Calls{"-5", "-1", "node", "+1a", "+1b", "+3"}));
    EXPECT_EQ(logLinesContaining("fixed priority 0"), 1u);
}

TEST_F(InputTest, CurrentTargetIsTheListenersNode) {
    Node* node = addNode(scene_);
    Node* seen = nullptr;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event* event) {
        // The target is read inside the callback, while the event is being delivered to this
        // listener.
        seen = event->getCurrentTarget();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    down(0);
    EXPECT_EQ(seen, node);
}

// Claiming and swallowing -----------------------------------------------------------------

struct SwallowCase {
    // The listener behind misses the touch in just one of the four combinations, when the front
    // one both claims and swallows. Swallowing without a claim hides nothing.
    bool claims;
    bool swallows;
    bool behindSees;
};

class InputSwallowTest : public InputTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(InputSwallowTest, OnlyAClaimedSwallowedTouchIsHiddenFromListenersBehind) {
    const SwallowCase& c = GetParam();
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    recordAll("back", back);
    recordOne("front", front, c.swallows, [&](Touch*) { return c.claims; });
    down(0);
    move(0);
    up(0);
    // The front listener is asked about the touch in all cases, but hears the move and end only
    // after a claim. With a claim and no swallowing the list alternates: front began, back began,
    // front moved, back moved, front ended, back ended.
    Calls expected{"front:began0"};
    if (c.behindSees) expected.push_back("back:began0");
    if (c.claims) expected.push_back("front:moved0");
    if (c.behindSees) expected.push_back("back:moved0");
    if (c.claims) expected.push_back("front:ended0");
    if (c.behindSees) expected.push_back("back:ended0");
    EXPECT_EQ(calls_, expected);
}

INSTANTIATE_TEST_SUITE_P(Claims, InputSwallowTest,
                         ::testing::Values(SwallowCase{true, true, false},
                                           SwallowCase{true, false, true},
                                           SwallowCase{false, true, true},
                                           SwallowCase{false, false, true}));

TEST_F(InputTest, SwallowedTouchIsTakenOutOfTheListBehindWhileOthersPass) {
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    recordAll("back", back);
    // Touch 1 is claimed and swallowed, touch 2 is refused. The front listener is asked about both
    // before the one behind is called with what is left, so "back:began2" comes third and touch 1
    // is missing from it.
    recordOne("front", front, true, [](Touch* t) { return t->getId() == 1; });
    int ids[] = {1, 2};
    float xs[] = {0, 0}, ys[] = {0, 0};
    input_.handleTouchesBegin(2, ids, xs, ys);
    input_.handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"front:began1", "front:began2", "back:began2", "front:moved1",
                             "back:moved2"}));
}

TEST_F(InputTest, SwallowingHidesTheTouchFromFixedPriorityListenersBehindToo) {
    // Fixed priority 1 comes after the scene graph, so a touch swallowed by a node's listener does
    // not get that far.
    recordOne("front", addNode(scene_), true, [](Touch*) { return true; });
    auto* after = EventListenerTouchAllAtOnce::create();
    after->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
        calls_.push_back("after");
    };
    dispatcher()->addEventListenerWithFixedPriority(after, 1);
    down(0);
    EXPECT_EQ(calls_, (Calls{"front:began0"}));
}

TEST_F(InputTest, AnAllAtOnceListenerInFrontSeesATouchThatIsSwallowedBehindIt) {
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    // Swallowing works only towards listeners that come later. The front one has already been
    // called by the time this one claims the touch.
    recordOne("back", back, true, [](Touch*) { return true; });
    recordAll("front", front);
    down(0);
    EXPECT_EQ(calls_, (Calls{"front:began0", "back:began0"}));
}

TEST_F(InputTest, OneByOneListenerSeesMovesAndEndsOnlyOfTouchesItClaimed) {
    // Touch 8 is refused at its began, so its move and end are left out. Touch 7 was claimed and
    // still gets its cancel.
    recordOne("one", addNode(scene_), false, [](Touch* t) { return t->getId() == 7; });
    down(7);
    down(8);
    move(8);
    move(7);
    up(8);
    // The temporary vectors live until the end of the whole call expression, so their data
    // pointers stay valid while the touch is handled.
    input_.handleTouchesCancel(1, std::vector<int>{7}.data(), std::vector<float>{0}.data(),
                               std::vector<float>{0}.data());
    EXPECT_EQ(calls_, (Calls{"one:began7", "one:began8", "one:moved7", "one:cancelled7"}));
}

TEST_F(InputTest, AClaimWhoseEndWasMissedDoesNotCarryOverToTheNextTouchOfThatId) {
    bool claim = true;
    // The answer is captured by reference, so the test can change it between the two touches.
    auto* listener = recordOne("one", addNode(scene_), false, [&](Touch*) { return claim; });
    down(0);
    listener->setEnabled(false);
    // The listener claimed touch 0 but is disabled when it ends. If that claim survived, the next
    // touch 0 would produce moved and ended lines even though its own began is refused.
    up(0);
    listener->setEnabled(true);
    claim = false;
    down(0);
    move(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"one:began0", "one:began0"}));
}

TEST_F(InputTest, OneByOneListenerWithoutBeganCallbackIsRefused) {
    // The began callback is what decides on a claim, so a one-by-one listener without it is turned
    // away at registration.
    auto* listener = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(logLinesContaining("no onTouchBegan"), 1u);
}

// Enabled and paused ----------------------------------------------------------------------

TEST_F(InputTest, DisabledListenerGetsNothingUntilEnabledAgain) {
    auto* listener = recordAll("a", addNode(scene_));
    listener->setEnabled(false);
    down(0);
    listener->setEnabled(true);
    // An all-at-once listener makes no claims, so it hears this end although the began passed
    // while it was disabled.
    up(0);
    EXPECT_EQ(calls_, (Calls{"a:ended0"}));
}

TEST_F(InputTest, DisabledOneByOneListenerNeitherClaimsNorSwallows) {
    recordAll("back", addNode(scene_));
    auto* front = recordOne("front", addNode(scene_), true, [](Touch*) { return true; });
    // Its callback would claim and swallow, but it is not asked at all, so the touch goes through
    // to the back listener.
    front->setEnabled(false);
    down(0);
    EXPECT_EQ(calls_, (Calls{"back:began0"}));
}

TEST_F(InputTest, ListenersOfNodesThatAreNotRunningGetNothing) {
    // This node has not been added to the scene yet. Its listener can be registered but stays
    // silent until the node runs.
    Node* detached = Node::create();
    recordAll("detached", detached);
    Node* leaving = addNode(scene_);
    recordAll("leaving", leaving);
    // The extra reference keeps the node alive between its removal and its return, and is given
    // back once the scene holds the node again.
    leaving->retain();
    // Passing false skips cleanup, which would remove the listener for good. Here it only falls
    // silent and works again when the node returns.
    leaving->removeFromParentAndCleanup(false);
    down(0);
    EXPECT_TRUE(calls_.empty());

    scene_->addChild(detached);
    // Added last, this node is now in front of the detached one, so "leaving" is heard first
    // although its listener was registered second.
    scene_->addChild(leaving);
    leaving->release();
    up(0);
    EXPECT_EQ(calls_, (Calls{"leaving:ended0", "detached:ended0"}));
}

TEST_F(InputTest, CleanupRemovesTheListenersOfANode) {
    Node* node = addNode(scene_);
    auto* listener = recordAll("a", node);
    // The plain removal cleans up as well, so the listener is unregistered and not just paused.
    node->removeFromParent();
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(InputTest, RemovingForATargetReachesItsSubtreeOnlyWhenRecursive) {
    // Both passes share one scene. Each pass ends by removing all listeners, so the second starts
    // from a count of zero.
    for (bool recursive : {false, true}) {
        Node* parent = addNode(scene_);
        auto* own = recordAll("parent", parent);
        // The listener sits two levels below the parent, so the recursive pass has to go beyond
        // direct children.
        auto* below = recordAll("child", addNode(addNode(parent)));
        auto* fixed = EventListenerKeyboard::create();
        dispatcher()->addEventListenerWithFixedPriority(fixed, 1);
        dispatcher()->removeEventListenersForTarget(parent, recursive);
        EXPECT_FALSE(own->isRegistered());
        EXPECT_EQ(below->isRegistered(), !recursive) << recursive;
        // A fixed-priority listener is tied to no node, so removal by target leaves it alone in
        // both passes.
        EXPECT_TRUE(fixed->isRegistered());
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
    // The pause covered the subtree but this resume covers only the parent, so the child stays
    // paused and the end is recorded once.
    dispatcher()->resumeEventListenersForTarget(parent, false);
    up(0);
    EXPECT_EQ(calls_, (Calls{"parent:ended0"}));
}

// Changing listeners during a dispatch ------------------------------------------------------

TEST_F(InputTest, ListenerRemovedByAnEarlierOneGetsNothing) {
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    auto* behind = recordAll("back", back);
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        calls_.push_back("front");
        // The back listener was due to be called in this same dispatch. It has to be skipped even
        // though it was registered when the touch began, and the skip is logged.
        dispatcher()->removeEventListener(behind);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front);
    down(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"front"}));
    EXPECT_EQ(logLinesContaining("removed during this touch began and is skipped"), 1u);
}

TEST_F(InputTest, ListenerRemovedAndAddedAgainByAnEarlierOneWaitsForTheNextEvent) {
    Node* back = addNode(scene_);
    auto* behind = recordAll("back", back);
    auto* front = EventListenerTouchAllAtOnce::create();
    front->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        dispatcher()->removeEventListener(behind);
        // Adding the listener again does not give it back its place in the running dispatch. It
        // misses the began and is heard again from the end onwards.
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
        // The same listener is due for touch 2 right after this. Once removed it is not asked
        // again, and the claim returned for touch 1 brings it no ended call either.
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
        // A later "back:began0" would mean that a listener of the freed node had been called.
        calls_.push_back("front");
        back->removeFromParent(); // the last reference: the node is freed here
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(front, addNode(scene_));
    // Drops the pool's references, so the scene is left as the only owner of the back node.
    // Without this, removing the node in the callback would not free it and the case would not be
    // tested.
    AutoreleasePool::instance().drain();
    down(0);
    EXPECT_EQ(calls_, (Calls{"front"}));
}

TEST_F(InputTest, LayerFreedInsideItsOwnKeyCallbackIsSafe) {
    struct Leaving : Layer {
        // The layer is handed to the autorelease pool, so the caller owes no release and adding it
        // to a scene is what keeps it.
        static Leaving* create() {
            auto* layer = new Leaving();
            layer->init();
            layer->autorelease();
            return layer;
        }
        void onKeyReleased(int, Event*) override {
            // The keyboard is switched off before the layer leaves its parent. The removal may
            // destroy this object, so no member may be used after it.
            setKeyboardEnabled(false);
            removeFromParent();
        }
    };
    Leaving* layer = Leaving::create();
    scene_->addChild(layer);
    layer->setKeyboardEnabled(true);
    // After this the scene holds the only reference, so the removal inside the key callback really
    // frees the layer while its callback is still running.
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
        // The new listener joins while the began is being delivered and does not hear it. The
        // front listener has no ended callback, so only "late" answers the end.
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
        dispatcher()->removeEventListener(listener);
        // The listener registers itself again from within its own call. It is not called a second
        // time for the same touch, but it does hear the next one, and the count stays at one.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    down(0);
    down(1);
    EXPECT_EQ(calls_, (Calls{"began", "began"}));
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
}

TEST_F(InputTest, RegisteringTwiceOrWithoutANodeIsRefusedWithALogLine) {
    auto* listener = recordAll("a", addNode(scene_));
    // The second registration names another node and is refused. The first one stays in force, so
    // the touch below is recorded once.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    // A missing node and a missing listener each have their own message and leave the count
    // unchanged.
    dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), nullptr);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    EXPECT_EQ(logLinesContaining("already registered"), 1u);
    EXPECT_EQ(logLinesContaining("has no node"), 1u);
    EXPECT_EQ(logLinesContaining("null listener"), 1u);
    down(0);
    EXPECT_EQ(calls_, (Calls{"a:began0"}));
}

// Raw touches -----------------------------------------------------------------------------

TEST_F(InputTest, TouchKeepsStartAndPreviousLocations) {
    Touch* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen = touch;
        // A false here would keep the ended callback, and the checks inside it, from running.
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        // The start stays at the first point through both moves, while the previous location
        // follows the last move before the end.
        EXPECT_EQ(touch->getStartLocationInView(), Vec2(10, 100));
        EXPECT_EQ(touch->getPreviousLocationInView(), Vec2(30, 300));
        EXPECT_EQ(touch->getLocationInView(), Vec2(40, 400));
        // No view: the design frame is the default 640 x 1136, flipped upright.
        EXPECT_EQ(touch->getLocation(), Vec2(40, 736));
        // Flipping y changes its sign: the view moves from 300 to 400, the design frame from 836
        // to 736.
        EXPECT_EQ(touch->getDelta(), Vec2(10, -100));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    down(3, 10, 100);
    move(3, 20, 200);
    move(3, 30, 300);
    up(3, 40, 400);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(input_.activeTouchCount(), 0u);
}

TEST_F(InputTest, MovesAndEndsOfUnknownIdsAreLoggedAndDropped) {
    recordAll("a", addNode(scene_));
    move(5);
    // The rejected move does not register the id, so this end is just as unknown and adds the
    // second log line.
    up(5);
    down(1);
    int ids[] = {1, 9};
    float xs[] = {0, 0}, ys[] = {0, 0};
    // The event is filtered id by id: the known finger is delivered and the unknown one is logged.
    input_.handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"a:began1", "a:moved1"}));
    EXPECT_EQ(logLinesContaining("unknown id 5"), 2u);
    EXPECT_EQ(logLinesContaining("unknown id 9"), 1u);
}

TEST_F(InputTest, MalformedTouchCallsAreLoggedAndDropped) {
    recordAll("a", addNode(scene_));
    int id = 0;
    float x = 0;
    input_.handleTouchesBegin(0, &id, &x, &x);
    input_.handleTouchesBegin(-3, &id, &x, &x);
    // The count is valid here, so it is the null id array that gets the call refused.
    input_.handleTouchesBegin(1, nullptr, &x, &x);
    input_.handleTouchesEnd(1, &id, nullptr, &x);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(input_.activeTouchCount(), 0u);
    EXPECT_EQ(logLinesContaining("touches ignored"), 2u);
    EXPECT_EQ(logLinesContaining("without ids or coordinates"), 2u);
}

TEST_F(InputTest, AnIdListedTwiceInOneEventCountsOnce) {
    recordAll("a", addNode(scene_));
    int ids[] = {1, 1};
    float xs[] = {5, 6}, ys[] = {5, 6};
    input_.handleTouchesBegin(2, ids, xs, ys);
    // The earlier begin left one active touch, and the repeated id in this move again yields a
    // single delivery.
    input_.handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"a:began1", "a:moved1"}));
    EXPECT_EQ(input_.activeTouchCount(), 1u);
    EXPECT_EQ(logLinesContaining("lists id 1 twice"), 2u);
}

TEST_F(InputTest, ABeginForAFingerAlreadyDownCancelsTheOldTouchFirst) {
    recordOne("one", addNode(scene_), false, [](Touch*) { return true; });
    down(4);
    // Reusing an id closes the old touch with a cancel before the new one starts, so the claiming
    // listener sees two complete sequences.
    down(4);
    up(4);
    EXPECT_EQ(calls_, (Calls{"one:began4", "one:cancelled4", "one:began4", "one:ended4"}));
    EXPECT_EQ(logLinesContaining("began again"), 1u);
    EXPECT_EQ(input_.activeTouchCount(), 0u);
}

TEST_F(InputTest, TouchListsFollowTheOrderInWhichFingersWentDown) {
    recordAll("a", addNode(scene_));
    down(5);
    down(2);
    int ids[] = {2, 5};
    float xs[] = {0, 0}, ys[] = {0, 0};
    // Finger 5 went down before finger 2, so both calls list 5 first, whatever order the arrays
    // use.
    input_.handleTouchesMove(2, ids, xs, ys);
    input_.handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"a:began5", "a:began2", "a:moved52", "a:ended52"}));
}

TEST_F(InputTest, TwoFingersDownTogetherArriveAsOneList) {
    std::vector<std::vector<int>> lists;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (Touch* t : touches)
            ids.push_back(t->getId());
        lists.push_back(ids);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    int ids[] = {3, 1};
    float xs[] = {1, 2}, ys[] = {3, 4};
    input_.handleTouchesBegin(2, ids, xs, ys);
    ASSERT_EQ(lists.size(), 1u);
    // Both touches are new, so the order of the arrays decides.
    EXPECT_EQ(lists[0], (std::vector<int>{3, 1}));
    EXPECT_EQ(input_.activeTouchCount(), 2u);
}

// Keys --------------------------------------------------------------------------------------

TEST_F(InputTest, KeysArriveByCodeWithBackAndEscapeSharingSix) {
    // Both names have the same value, so a listener cannot tell the back key from escape.
    EXPECT_EQ(KeyCode::kBack, 6);
    EXPECT_EQ(KeyCode::kEscape, 6);
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](int code, Event*) {
        calls_.push_back("p" + std::to_string(code));
    };
    listener->onKeyReleased = [&](int code, Event*) {
        calls_.push_back("r" + std::to_string(code));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    input_.handleKey(KeyCode::kBack, true);
    input_.handleKey(KeyCode::kBack, false);
    // A release is delivered even without a press before it, so key presses and releases are not
    // paired up.
    input_.handleKey(KeyCode::kEnter, false);
    EXPECT_EQ(calls_, (Calls{"p6", "r6", "r" + std::to_string(KeyCode::kEnter)}));
}

TEST_F(InputTest, KeysAndTouchesReachOnlyTheirOwnListeners) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int, Event*) { calls_.push_back("key"); };
    Node* node = addNode(scene_);
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    // Both listeners sit on the same node, so only the kind of event keeps them apart.
    recordAll("touch", node);
    input_.handleKey(KeyCode::kBack, false);
    down(0);
    EXPECT_EQ(calls_, (Calls{"key", "touch:began0"}));
}

TEST(KeyCodeTest, NamesMapToCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Letters and digits occupy consecutive codes, so z is the code of a plus 25 and 9 is the code
    // of 0 plus 9. The lookup is case-sensitive: "Back" gives kNone, as does a character without a
    // code.
    for (const Case& c :
         {Case{"back", 6}, Case{"escape", 6}, Case{"enter", KeyCode::kEnter},
          Case{"a", KeyCode::kLetterA}, Case{"z", KeyCode::kLetterA + 25},
          Case{"0", KeyCode::kDigit0}, Case{"9", KeyCode::kDigit0 + 9}, Case{"", KeyCode::kNone},
          Case{"Back", KeyCode::kNone}, Case{"%", KeyCode::kNone}}) {
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
    }
}

// Layer -------------------------------------------------------------------------------------

class KeyLayer : public Layer {
  public:
    // The only way to make one from outside, since the constructor is private. The result is
    // autoreleased, so a scene has to take it.
    static KeyLayer* create(Calls* calls) {
        auto* layer = new KeyLayer(calls);
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onKeyPressed(int code, Event*) override {
        calls_->push_back("pressed" + std::to_string(code));
    }
    void onKeyReleased(int code, Event*) override {
        calls_->push_back("released" + std::to_string(code));
    }

  private:
    explicit KeyLayer(Calls* calls) : calls_(calls) {}
    // Borrowed from the fixture, whose vector must outlive the layer. The teardown resets the
    // Director while that vector still exists.
    Calls* calls_;
};

// Starts from a layer that has a hand-made listener while its own key handling has not been
// switched on. The tests then follow which listener is active as handling is switched on and off.
class LayerKeyboardTest : public InputTest {
  protected:
    void SetUp() override {
        // Must come first, because it creates the scene the layer is added to.
        InputTest::SetUp();
        layer_ = KeyLayer::create(&calls_);
        scene_->addChild(layer_);
        first_ = EventListenerKeyboard::create();
        first_->onKeyReleased = [this](int code, Event*) {
            calls_.push_back("first" + std::to_string(code));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(first_, layer_);
        // Registering the listener makes it hear keys. Handing it to the layer as well lets the
        // layer take it out when its own handling is switched on.
        layer_->setKeyboardListener(first_);
    }

    void backKey() {
        input_.handleKey(KeyCode::kBack, true);
        input_.handleKey(KeyCode::kBack, false);
    }

    KeyLayer* layer_ = nullptr;
    EventListenerKeyboard* first_ = nullptr;
};

TEST_F(LayerKeyboardTest, FirstListenerStaysActiveWhileHandlingIsOffAndSwitchingOffAgain) {
    // Handling was not on, so switching it off changes nothing and leaves the first listener in
    // place. That listener has no press callback, so each key stroke adds one "first6".
    layer_->setKeyboardEnabled(false);
    backKey();
    layer_->setKeyboardEnabled(false);
    backKey();
    EXPECT_EQ(calls_, (Calls{"first6", "first6"}));
    EXPECT_TRUE(first_->isRegistered());
    EXPECT_FALSE(layer_->isKeyboardEnabled());
}

TEST_F(LayerKeyboardTest, SwitchingOnReplacesTheFirstListenerByOneThatRoutesToTheLayer) {
    layer_->setKeyboardEnabled(true);
    backKey();
    EXPECT_EQ(calls_, (Calls{"pressed6", "released6"}));
    EXPECT_FALSE(first_->isRegistered());
    EXPECT_NE(layer_->getKeyboardListener(), first_);
    // A count of one shows that the listener was exchanged. Had the new one been added beside the
    // old, "first6" would appear among the calls too.
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
}

TEST_F(LayerKeyboardTest, SwitchingOnTwiceKeepsOneListener) {
    layer_->setKeyboardEnabled(true);
    EventListenerKeyboard* active = layer_->getKeyboardListener();
    // A second switch to the same state must not register another listener, or each press and
    // release would be recorded twice.
    layer_->setKeyboardEnabled(true);
    EXPECT_EQ(layer_->getKeyboardListener(), active);
    backKey();
    EXPECT_EQ(calls_, (Calls{"pressed6", "released6"}));
}

TEST_F(LayerKeyboardTest, SwitchingOffRemovesTheActiveListenerAndOnAgainRestoresHandling) {
    layer_->setKeyboardEnabled(true);
    // This time handling was on, so switching it off removes the layer's listener. The first one
    // does not come back, which leaves the back key unheard.
    layer_->setKeyboardEnabled(false);
    backKey();
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    layer_->setKeyboardEnabled(true);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_EQ(calls_, (Calls{"released6"}));
}

TEST_F(LayerKeyboardTest, SwitchingOffFromInsideTheKeyCallbackEndsDelivery) {
    struct OffOnBack : Layer {
        static OffOnBack* create(int* releases) {
            auto* layer = new OffOnBack();
            // The counter lives in the test body, so it can be read without going through the
            // layer.
            layer->releases_ = releases;
            layer->init();
            layer->autorelease();
            return layer;
        }
        void onKeyReleased(int, Event*) override {
            ++*releases_;
            // Removes the listener whose callback is running at this moment. The second release
            // then finds nobody, and the count stays at one.
            setKeyboardEnabled(false);
        }
        int* releases_ = nullptr;
    };
    int releases = 0;
    OffOnBack* layer = OffOnBack::create(&releases);
    scene_->addChild(layer);
    layer->setKeyboardEnabled(true);
    input_.handleKey(KeyCode::kBack, false);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_EQ(releases, 1);
}

// A screen's back key: a first listener answers every press until handling is switched on a
// second after creation; from then on a handled press switches handling off for a second.
class BackKeyLayer : public Layer {
  public:
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onKeyReleased(int code, Event*) override {
        // Other keys neither count nor switch handling off, so they do not start the one-second
        // wait.
        if (code != KeyCode::kBack) return;
        ++handled_;
        // Has an effect only once handling is on. While the first listener is still in charge it
        // stays registered, which is why early presses are all answered.
        setKeyboardEnabled(false);
        scheduleOnce([this] { setKeyboardEnabled(true); }, 1.0f, "enableKeypad");
    }
    int handled_ = 0;

  protected:
    bool init() override {
        // The base must be set up before anything is scheduled or registered on this layer.
        if (!Layer::init()) return false;
        scheduleOnce([this] { setKeyboardEnabled(true); }, 1.0f, "enableKeypad");
        auto* first = EventListenerKeyboard::create();
        // Leads to the same method as the layer's own handling, so presses are counted in one
        // place whichever listener is active.
        first->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(first,
                                                                                              this);
        setKeyboardListener(first);
        return true;
    }
};

TEST_F(InputTest, BackKeyIsAnsweredOnEveryPressAtFirstThenAtMostOncePerSecond) {
    Director* director = Director::getInstance();
    BackKeyLayer* layer = BackKeyLayer::create();
    scene_->addChild(layer);
    auto stepSeconds = [&](double seconds) {
        // A second is taken as 60 steps. Adding 0.5 before the cast rounds to the nearest step, so
        // a product that lands just under 36 for 0.6 s still gives 36.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            director->step();
    };
    auto back = [&] {
        input_.handleKey(KeyCode::kBack, true);
        input_.handleKey(KeyCode::kBack, false);
    };
    stepSeconds(0.2);
    back();
    back();
    // The first listener passes this on, but the layer ignores all keys except back, so the count
    // stays at 2.
    input_.handleKey(KeyCode::kEnter, false);
    EXPECT_EQ(layer->handled_, 2);
    EXPECT_FALSE(layer->isKeyboardEnabled());

    // Brings the layer to 1.2 seconds of age, past the one-second delay, so its own handling has
    // replaced the first listener.
    stepSeconds(1.0);
    ASSERT_TRUE(layer->isKeyboardEnabled());
    back();
    // The press before it has just switched handling off, so this one is lost, and so is the one
    // half a second later. The count moves from 2 to 3 only.
    back();
    stepSeconds(0.5);
    back();
    EXPECT_EQ(layer->handled_, 3);
    // Together with the half second before, 1.1 seconds have passed since the handled press, so
    // handling is on again and the next press counts.
    stepSeconds(0.6);
    back();
    EXPECT_EQ(layer->handled_, 4);
    // The last press switched handling off once more, and the first listener is long gone.
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(InputTest, LayerFillsTheDesignFrameFromItsCorner) {
    Layer* layer = Layer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
    // With the anchor ignored, the position names the layer's lower left corner. That is why the
    // origin of the bounding box equals the position exactly, with no shift by a share of the
    // size.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(-330, 570);
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(-330, 570));
}

// Transitions -------------------------------------------------------------------------------

TEST_F(InputTest, NothingIsDeliveredWhileATransitionRuns) {
    Director* director = Director::getInstance();
    recordAll("old", addNode(scene_));
    Scene* next = Scene::create();
    Node* node = addNode(next);
    recordAll("new", node);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int, Event*) { calls_.push_back("key"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);

    director->replaceScene(TransitionFade::create(1.0f, next));
    // Replacing the scene only queues the change. This step starts the transition.
    director->step();
    ASSERT_TRUE(director->isInTransition());
    down(0);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_TRUE(calls_.empty());
    // One line is for the touch and one for the key, so both kinds of input are dropped with a
    // message.
    EXPECT_EQ(logLinesContaining("dropped while a scene transition runs"), 2u);

    // The fade lasts one second, so 120 frames leave ample room, and a fade that does not finish
    // fails the next assertion.
    for (int frame = 0; frame < 120 && director->isInTransition(); ++frame)
        director->step();
    ASSERT_FALSE(director->isInTransition());
    // The touch went down during the fade and was tracked though not delivered, so its end is not
    // treated as unknown.
    up(0);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_EQ(calls_, (Calls{"new:ended0", "key"}));
}

TEST_F(InputTest, TouchOnASceneBeingReplacedReachesItUntilTheSwapThenTheNewOne) {
    Director* director = Director::getInstance();
    recordAll("old", addNode(scene_));
    Scene* next = Scene::create();
    recordAll("new", addNode(next));
    director->replaceScene(next);
    // The old scene is still running until the next step, so it gets this began and nothing after
    // it.
    down(0);
    director->step();
    move(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"old:began0", "new:moved0", "new:ended0"}));
}

// Exact fit ---------------------------------------------------------------------------------

class TestView : public GLView {
  public:
    explicit TestView(Size frame) : GLView("test", frame) {}
    // This override and the next stand in for a real surface, so the conversion can be tested
    // without a window.
    bool isOpenGLReady() const override { return true; }
    void swapBuffers() override {}
};

struct FitCase {
    // The view point counts y from the top of the frame in pixels, the design point counts it from
    // the bottom, so {0, 0} maps to {0, 1136}.
    Size frame;
    Vec2 view;
    Vec2 design;
};

class ExactFitTest : public InputTest, public ::testing::WithParamInterface<FitCase> {
  protected:
    void TearDown() override {
        // The Director still points at the view that lived in the test body. It is cleared before
        // the base teardown, which resets the Director.
        Director::getInstance()->setOpenGLView(nullptr);
        InputTest::TearDown();
    }
};

TEST_P(ExactFitTest, ViewPixelsStretchOntoTheDesignFrame) {
    const FitCase& c = GetParam();
    TestView view(c.frame);
    // Exact fit scales each axis by its own factor and keeps no common aspect ratio.
    view.setDesignResolutionSize(640, 1136, ResolutionPolicy::ExactFit);
    Director::getInstance()->setOpenGLView(&view);
    EXPECT_FLOAT_EQ(view.viewToDesign(c.view).x, c.design.x);
    EXPECT_FLOAT_EQ(view.viewToDesign(c.view).y, c.design.y);

    Vec2 seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen = touch->getLocation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    // The same point is sent in as a touch, so the conversion used by touches is checked against
    // the one called directly on the view.
    down(0, c.view.x, c.view.y);
    EXPECT_FLOAT_EQ(seen.x, c.design.x);
    EXPECT_FLOAT_EQ(seen.y, c.design.y);
}

// The last case starts from the expected answer: x 168.75 divided by 1.6875 is 100, and y, about
// 338.03, scales to 200 from the top and flips to 936. The float comparison allows for rounding in
// those divisions.
INSTANTIATE_TEST_SUITE_P(
    Frames, ExactFitTest,
    ::testing::Values(
        FitCase{{640, 1136}, {0, 0}, {0, 1136}}, FitCase{{640, 1136}, {320, 568}, {320, 568}},
        FitCase{{640, 1136}, {640, 1136}, {640, 0}}, FitCase{{640, 1136}, {100, 200}, {100, 936}},
        FitCase{{1080, 1920}, {0, 0}, {0, 1136}}, FitCase{{1080, 1920}, {540, 960}, {320, 568}},
        FitCase{{1080, 1920}, {1080, 1920}, {640, 0}},
        FitCase{{1080, 1920}, {270, 480}, {160, 852}},
        // x and y stretch apart: 1080 / 640 = 1.6875, 1920 / 1136 ≈ 1.6901
        FitCase{{1080, 1920}, {1.6875f * 100, 1920.0f / 1136 * 200}, {100, 936}}));

} // namespace
} // namespace engine
