// The ActionManager: tags, pausing, nodes entering and leaving, and actions stopped, removed
// and started by call-backs while it steps them.
#include "tests/engine/actions/actions_fixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::actions_test {
namespace {

// Tells when it is freed.
class ProbeNode : public Node {
  public:
    // The pool holds the new node at first, so each test hands it to the scene before stepping any
    // frames.
    static ProbeNode* create(bool* freed) { return makeAutoreleased<ProbeNode>(freed); }
    explicit ProbeNode(bool* freed) : freed_(freed) {}
    // Writes through the pointer given at creation, so the test's flag must still exist when the
    // last reference goes.
    ~ProbeNode() override { *freed_ = true; }

  private:
    bool* freed_;
};

TEST_F(ActionsTest, StoppingByTagStopsOnlyTheFirstActionWithThatTag) {
    Node* node = addNode();
    for (int i = 0; i < 3; ++i) {
        Action* action = node->runAction(RepeatForever::create(DelayTime::create(1)));
        // The tags end up as 7, 7 and 8. They are set after the actions were started, so the
        // manager has to look at the tag when asked to stop, not when the action is added.
        action->setTag(i == 2 ? 8 : 7);
    }
    node->stopActionByTag(7);
    // One of the two actions tagged 7 is left, along with the one tagged 8.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(8);
    node->stopActionByTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, APausedNodeKeepsItsProgressUntilResumed) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, {300, 0}));
    run(10);
    node->pause();
    // These frames must not reach the move: it stands at 10 of its 30 frames and needs exactly 20
    // more after the resume.
    run(50);
    expectAt(node, {100, 0});
    node->resume();
    run(19);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(1);
    expectAt(node, {300, 0});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ANodeNotYetInTheSceneStartsItsActionsWhenItEnters) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(0.5f, {300, 0}));
    run(10);
    expectAt(node, {0, 0});
    // The action counts as running although it has not been stepped, and it alone keeps the node
    // from being freed by the drains.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    run(15);
    expectAt(node, {150, 0});
}

TEST_F(ActionsTest, ActionsAddedDuringAnUpdateTakeTheirFirstStepNextFrame) {
    Node* node = addNode();
    Node* other = addNode();
    auto addMoves = [=] {
        node->runAction(MoveTo::create(0.5f, {300, 0}));
        other->runAction(MoveTo::create(0.5f, {300, 0}));
    };
    node->runAction(Sequence::create(DelayTime::create(10 * kFrame), CallFunc::create(addMoves)));
    // The delay ends on frame 10 and both moves are added during that update. Had either been
    // stepped at once, its node would stand at 10 here instead of 0.
    run(10);
    expectAt(node, {0, 0});
    expectAt(other, {0, 0});
    run(1);
    expectAt(node, {10, 0});
    expectAt(other, {10, 0});
    // With the first step on frame 11, the thirtieth falls on frame 40.
    run(29);
    expectAt(other, {300, 0});
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ACallBackCanStopItsNodesActionsAndStartNewOnes) {
    std::vector<int> later;
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateTo::create(0.5f, 90)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->runAction(MoveBy::create(0.5f, {30, 0}));
                                     }),
                                     noteFrame(later)));
    run(30);
    // Just the new move is left: the endless rotation and the calling sequence were both stopped.
    // The move takes its steps on frames 31 to 60.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(30);
    EXPECT_TRUE(later.empty());
    expectAt(node, {30, 0});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ACallBackCanStopAnActionOfAnotherNodeDueLaterInTheSameFrame) {
    Node* node = addNode();
    Node* other = addNode();
    Action* move = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([&] { other->stopAction(move); })));
    // Started after the other node's sequence, so on frame 30 this move's step is still to come
    // when the call-back stops it. It has had 29 steps of one unit each.
    move = other->runAction(MoveTo::create(1.0f, {60, 0}));
    run(30);
    // Stopped before its step of frame 30.
    expectAt(other, {29, 0});
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    run(30);
    expectAt(other, {29, 0});
}

TEST_F(ActionsTest, ANodeRemovingItselfIsFreedAfterTheFrameAndRunsNothingMore) {
    bool freed = false;
    std::vector<int> after;
    Node* node = ProbeNode::create(&freed);
    scene->addChild(node);
    node->runAction(RepeatForever::create(ScaleTo::create(0.2f, 2)));
    // The removal happens inside a step of the node's own action, so the node must last until that
    // step is over.
    node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 0}), RemoveSelf::create()));
    node->runAction(Sequence::create(DelayTime::create(1.0f), noteFrame(after)));
    run(29);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    run(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Passes frame 60, when the third sequence would have made its note had it outlived the
    // removal.
    run(60);
    EXPECT_TRUE(after.empty());
}

TEST_F(ActionsTest, ANodeRemovedByACallBackWhileItsActionsRunIsStoppedWithALogLine) {
    bool freed = false;
    Node* victim = ProbeNode::create(&freed);
    scene->addChild(victim);
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([&] { victim->removeFromParent(); })));
    victim->runAction(MoveTo::create(1.0f, {60, 0}));
    run(29);
    const Vec2 before = victim->getPosition();
    // Clears earlier entries so that the count below covers just the frame of the removal.
    trace.clear();
    run(1);
    EXPECT_TRUE(freed);
    // Fatal on a mismatch, since the next line reads the first entry.
    ASSERT_EQ(trace.count("log"), 1u);
    EXPECT_NE(trace.ofType("log")[0].str("text").find("unfinished"), std::string::npos);
    EXPECT_NEAR(before.x, 29, 1e-3);
    run(30);
}

TEST_F(ActionsTest, ANodeRemovedBetweenFramesLosesItsActionsAndIsFreed) {
    bool freed = false;
    Node* node = ProbeNode::create(&freed);
    scene->addChild(node);
    node->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, {1, 0}), MoveTo::create(0.5f, {0, 0}))));
    run(10);
    node->removeFromParent();
    EXPECT_TRUE(freed);
    // A manager that still kept the freed node would touch it here.
    run(10);
}

TEST_F(ActionsTest, TheManagerHoldsTheTargetWhileItsActionsRun) {
    bool freed = false;
    Node* node = ProbeNode::create(&freed);
    scene->addChild(node);
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    scene->removeChild(node, false);
    run(5);
    EXPECT_FALSE(freed);
    // Sets the move going without putting the node back in the scene. When the move ends the
    // manager lets go, and as nobody else holds the node, it is freed.
    manager()->resumeTarget(node);
    run(30);
    EXPECT_TRUE(freed);
}

TEST_F(ActionsTest, BadRequestsAreRefusedWithOneLogLineEach) {
    setLogEcho(false);
    Node* node = addNode();
    Node* other = addNode();
    MoveTo* move = MoveTo::create(1.0f, {10, 10});
    node->runAction(move);
    trace.clear();
    // The action already belongs to the first node. It must be refused here without disturbing
    // that run, which still reaches (10, 10) after 60 frames.
    other->runAction(move);
    manager()->addAction(nullptr, node, false);
    manager()->addAction(MoveTo::create(1, {}), nullptr, false);
    Sequence* withNull =
        Sequence::create(DelayTime::create(0.5f), static_cast<FiniteTimeAction*>(nullptr));
    DelayTime::create(-1);
    // Turned back on by hand because the fixture's TearDown does not restore it for later tests.
    setLogEcho(true);
    EXPECT_EQ(trace.count("log"), 5u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(withNull->getDuration(), 0.5f);
    run(60);
    expectAt(node, {10, 10});
}

// Call-backs that stop, remove and start actions on other nodes at random, many per frame,
// grow and shrink the manager's lists while it steps them; the sanitizers watch for
// anything touched after it is gone.
TEST_F(ActionsTest, RandomChurnDuringUpdatesLeavesTheManagerConsistent) {
    setLogEcho(false);
    Random random(7);
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 60; ++i)
        nodes.emplace_back(addNode());
    int calls = 0;
    std::function<FiniteTimeAction*()> churn;
    // Refers to churn, which is still empty at this point; that works because the first call comes
    // after churn is filled in.
    auto loop = [&](Node* node) {
        node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.02f), churn())));
    };
    churn = [&]() -> FiniteTimeAction* {
        return CallFunc::create([&] {
            ++calls;
            Node* node = nodes[random.next() % nodes.size()].get();
            switch (random.next() % 10) {
            case 0:
                node->stopAllActions();
                break;
            case 1:
                node->removeFromParent();
                break;
            case 2:
                // A node may be picked while it is still in the scene, so it is added only when it
                // has no parent. It gets another endless loop either way.
                if (!node->getParent()) scene->addChild(node);
                loop(node);
                break;
            default:
                node->runAction(
                    Sequence::create(MoveBy::create(random.nextFloat() * 0.1f, {1, 0}), churn()));
            }
        });
    };
    for (auto& node : nodes)
        loop(node.get());
    run(600);
    EXPECT_GT(calls, 10000);
    for (auto& node : nodes) {
        // Whatever the order of removals and returns was, a node must be running exactly when it
        // has a parent.
        EXPECT_EQ(node->isRunning(), node->getParent() != nullptr);
        node->stopAllActions();
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    // One more frame after the mass stop lets the manager step its emptied lists and the pool
    // drain while the locals still exist.
    run(1);
    setLogEcho(true);
}

} // namespace
} // namespace engine::actions_test
