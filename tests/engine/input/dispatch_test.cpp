// Touch dispatch: the order listeners hear a touch in, and claiming and swallowing.
#include "tests/engine/input/input_fixture.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace input_test;

// Order ---------------------------------------------------------------------------------

struct NodePlacement {
    std::string name;
    std::string parent; // empty: the scene
    int localZ = 0;
    // Compared before the tree order, so it can lift a node over, or drop it behind, nodes
    // elsewhere in the tree.
    float globalZ = 0;
};

// One tree and the order in which its nodes should hear a touch. GoogleTest prints a case through
// PrintTo, so a failure shows the sentence in what.
struct OrderCase {
    const char* what;
    std::vector<NodePlacement> nodes; // added in this order; each gets a listener
    Calls expected;                   // names, front-most first
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }
};

class InputOrderTest : public InputTest, public ::testing::WithParamInterface<OrderCase> {};

// Builds the tree from the case, gives each node an all-at-once listener, and compares the order
// of the calls from a single touch. Those listeners swallow nothing, so every node in the tree is
// heard.
TEST_P(InputOrderTest, FrontMostNodeHearsFirst) {
    std::map<std::string, Node*> nodes;
    for (const NodePlacement& placed : GetParam().nodes) {
        // A parent is looked up by name among the nodes already built, so a case must list it
        // before its children; at() throws otherwise.
        Node* node =
            addNode(placed.parent.empty() ? scene_ : nodes.at(placed.parent), placed.localZ);
        node->setGlobalZOrder(placed.globalZ);
        nodes[placed.name] = node;
        recordAll(placed.name, node);
    }
    down(0);
    Calls expected;
    for (const std::string& name : GetParam().expected)
        expected.push_back(name + ":began0");
    EXPECT_EQ(calls_, expected);
}

// The hearing order is the drawing order read backwards. A node's negative children are drawn
// first, then the node, then its other children: p with n at -1 and q at 1 is drawn n, p, q and
// heard q, p, n. Global z is compared before that, so in the last case b, though a child of a with
// local z 3, falls behind both a and c.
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
    PrintedName());

TEST_F(InputTest, OrderFollowsZOrderChangesMadeAfterRegistration) {
    Node* a = addNode(scene_);
    Node* b = addNode(scene_);
    recordAll("a", a);
    recordAll("b", b);
    // As the later sibling b would hear first; raising a after both have registered turns that
    // round. An order fixed at registration would fail here.
    a->setLocalZOrder(1);
    down(0);
    EXPECT_EQ(calls_, (Calls{"a:began0", "b:began0"}));
}

// Nothing about the node can tell these two listeners apart, so arrival decides, and the earlier
// one goes first. This is the opposite of sibling nodes, where the later one hears first.
TEST_F(InputTest, SeveralListenersOnOneNodeKeepTheirArrivalOrder) {
    Node* node = addNode(scene_);
    recordAll("first", node);
    recordAll("second", node);
    down(0);
    EXPECT_EQ(calls_, (Calls{"first:began0", "second:began0"}));
}

// Lower priorities hear first: negative ones before the scene graph's listeners, positive ones
// after them, and equal ones in order of arrival. Zero is refused with a log line, so "zero" never
// appears among the calls.
TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event* event) {
            // A fixed-priority listener belongs to no node, so the event has no current target
            // while it is called.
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
        seen = event->getCurrentTarget();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    down(0);
    EXPECT_EQ(seen, node);
}

// Claiming and swallowing -----------------------------------------------------------------

struct SwallowCase {
    // The answer onTouchBegan gives. A listener that declines hears nothing more of that touch.
    bool claims;
    bool swallows;
    // False just when the touch is both claimed and swallowed.
    bool behindSees;
    friend void PrintTo(const SwallowCase& c, std::ostream* os) {
        *os << (c.claims ? "claims" : "declines") << (c.swallows ? " swallowing" : " passing on");
    }
};

class InputSwallowTest : public InputTest, public ::testing::WithParamInterface<SwallowCase> {};

// Runs one touch through began, moved and ended for each mix of claiming and swallowing. The front
// listener hears began in all four cases, since it must be asked before it can decline.
TEST_P(InputSwallowTest, OnlyAClaimedSwallowedTouchIsHiddenFromListenersBehind) {
    const SwallowCase& c = GetParam();
    Node* back = addNode(scene_);
    // Added second with the same z, so it lies in front of back.
    Node* front = addNode(scene_);
    recordAll("back", back);
    recordOne("front", front, c.swallows, [&](Touch*) { return c.claims; });
    down(0);
    move(0);
    up(0);
    // Built phase by phase, front before back. A claimed touch that is passed on gives six calls;
    // a declined one gives front's began and then back's three.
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
                                           SwallowCase{false, false, true}),
                         PrintedName());

TEST_F(InputTest, SwallowedTouchIsTakenOutOfTheListBehindWhileOthersPass) {
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    recordAll("back", back);
    // Claims id 1 and declines id 2, with swallowing on for both.
    recordOne("front", front, true, [](Touch* t) { return t->getId() == 1; });
    int ids[] = {1, 2};
    float xs[] = {0, 0}, ys[] = {0, 0};
    // The one-by-one listener is asked about each touch in turn, and the list handed on behind it
    // then holds id 2 alone. The move below is split in the same way, because the claim on id 1
    // lasts.
    input_.handleTouchesBegin(2, ids, xs, ys);
    input_.handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"front:began1", "front:began2", "back:began2", "front:moved1",
                             "back:moved2"}));
}

TEST_F(InputTest, SwallowingHidesTheTouchFromFixedPriorityListenersBehindToo) {
    recordOne("front", addNode(scene_), true, [](Touch*) { return true; });
    auto* after = EventListenerTouchAllAtOnce::create();
    after->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
        calls_.push_back("after");
    };
    // Priority 1 comes after the scene graph, so it lies behind the swallowing node.
    dispatcher()->addEventListenerWithFixedPriority(after, 1);
    down(0);
    EXPECT_EQ(calls_, (Calls{"front:began0"}));
}

// Swallowing works only towards the back: the front listener has heard the touch before the one
// behind it claims it.
TEST_F(InputTest, AnAllAtOnceListenerInFrontSeesATouchThatIsSwallowedBehindIt) {
    Node* back = addNode(scene_);
    Node* front = addNode(scene_);
    recordOne("back", back, true, [](Touch*) { return true; });
    recordAll("front", front);
    down(0);
    EXPECT_EQ(calls_, (Calls{"front:began0", "back:began0"}));
}

TEST_F(InputTest, OneByOneListenerSeesMovesAndEndsOnlyOfTouchesItClaimed) {
    recordOne("one", addNode(scene_), false, [](Touch* t) { return t->getId() == 7; });
    down(7);
    down(8);
    move(8);
    move(7);
    up(8);
    // The temporary vectors live until the end of the full statement, so their data pointers hold
    // for the whole call.
    input_.handleTouchesCancel(1, std::vector<int>{7}.data(), std::vector<float>{0}.data(),
                               std::vector<float>{0}.data());
    EXPECT_EQ(calls_, (Calls{"one:began7", "one:began8", "one:moved7", "one:cancelled7"}));
}

// The listener claims touch 0, is disabled while the touch ends, and so never hears that end. When
// id 0 comes down again it declines. Had the old claim survived, moved0 and ended0 would follow
// the second began0.
TEST_F(InputTest, AClaimWhoseEndWasMissedDoesNotCarryOverToTheNextTouchOfThatId) {
    bool claim = true;
    auto* listener = recordOne("one", addNode(scene_), false, [&](Touch*) { return claim; });
    down(0);
    listener->setEnabled(false);
    up(0);
    listener->setEnabled(true);
    // The callback holds claim by reference, so this changes its answer to the next began.
    claim = false;
    down(0);
    move(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"one:began0", "one:began0"}));
}

// Without onTouchBegan a one-by-one listener could claim nothing, so the dispatcher logs the
// attempt and leaves it unregistered.
TEST_F(InputTest, OneByOneListenerWithoutBeganCallbackIsRefused) {
    auto* listener = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(logLinesContaining("no onTouchBegan"), 1u);
}

} // namespace
} // namespace engine
