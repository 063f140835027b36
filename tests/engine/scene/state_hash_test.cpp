// The state hash: every field it covers changes it, equal states hash equal (-0 as 0), the
// drawing order counts, and the extra state a program adds is part of it.
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace engine {
namespace {

// The base that the cases alter. It is built anew on each call, so a change made for one case
// can't leak into the next. Fields not set here keep the defaults of NodeInfo.
SceneInfo twoNodes() {
    SceneInfo scene;
    scene.name = "Main_Screen";
    NodeInfo root;
    root.type = "Scene";
    NodeInfo sprite;
    sprite.path = "Sprite[0]";
    sprite.type = "Sprite";
    sprite.texture = "play.png";
    sprite.position = {320, 568};
    sprite.scale = {1, 1};
    scene.nodes = {root, sprite};
    return scene;
}

TEST(StateHash, EveryFieldItCoversChangesIt) {
    // Each row changes one thing, mostly on the sprite at nodes[1], and by a small step where the
    // field is a number: opacity goes to 254, scale to 1.01.
    const struct {
        const char* field;
        std::function<void(SceneInfo&)> change;
    } cases[] = {
        {"scene", [](SceneInfo& s) { s.name = "view_1"; }},
        {"type", [](SceneInfo& s) { s.nodes[1].type = "Node"; }},
        {"texture", [](SceneInfo& s) { s.nodes[1].texture = "play2.png"; }},
        {"x", [](SceneInfo& s) { s.nodes[1].position.x += 0.5f; }},
        {"y", [](SceneInfo& s) { s.nodes[1].position.y -= 0.5f; }},
        {"scaleX", [](SceneInfo& s) { s.nodes[1].scale.x = 1.01f; }},
        {"scaleY", [](SceneInfo& s) { s.nodes[1].scale.y = 0.99f; }},
        {"rotation", [](SceneInfo& s) { s.nodes[1].rotation = 90; }},
        {"opacity", [](SceneInfo& s) { s.nodes[1].opacity = 254; }},
        {"visible", [](SceneInfo& s) { s.nodes[1].visible = false; }},
        {"tag", [](SceneInfo& s) { s.nodes[1].tag = 1005; }},
        {"actions", [](SceneInfo& s) { s.nodes[1].actions = 1; }},
        {"a node more", [](SceneInfo& s) { s.nodes.push_back(s.nodes[1]); }},
    };
    const uint64_t base = stateHash(twoNodes());
    // Starting the set with the base hash makes one insert check two things: a changed scene must
    // differ from the base and from every case before it.
    std::set<uint64_t> seen{base};
    for (const auto& c : cases) {
        SceneInfo changed = twoNodes();
        c.change(changed);
        EXPECT_TRUE(seen.insert(stateHash(changed)).second) << c.field;
    }
    EXPECT_EQ(stateHash(twoNodes()), base);
    SceneInfo negativeZero = twoNodes();
    // Negative zero compares equal to zero but has other bits, so a hash over the raw float would
    // tell the two apart.
    negativeZero.nodes[1].rotation = -0.0f;
    EXPECT_EQ(stateHash(negativeZero), base);
    // Sixteen characters are what a 64-bit value takes in hexadecimal, leading zeros kept.
    EXPECT_EQ(stateHashText(base).size(), 16u);
}

TEST(StateHash, FollowsTheDrawingOrderAndTheExtraState) {
    Director::getInstance()->reset();
    Scene* scene = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    // Moves one node away from the other, so that the two differ in a field the hash covers and
    // swapping them can show.
    a->setPosition({10, 10});
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    const uint64_t before = stateHash(describeScene(scene));
    EXPECT_EQ(stateHash(describeScene(scene, SceneDetail::State)), before)
        << "the lean walk hashes as the dump's";
    a->setLocalZOrder(3);
    EXPECT_NE(stateHash(describeScene(scene)), before) << "a is drawn after b now";
    // Back to the first order: the hash must depend on the order as it stands, not on how often it
    // changed.
    a->setLocalZOrder(1);
    EXPECT_EQ(stateHash(describeScene(scene)), before);
    int extra = 0;
    // The function holds `extra` by reference and is run again for a new hash, so changing the
    // variable is enough to change the result.
    setStateHashExtra([&extra](StateHasher& hasher) { hasher.add(int64_t(extra)); });
    const uint64_t withExtra = stateHash(describeScene(scene));
    extra = 1;
    EXPECT_NE(stateHash(describeScene(scene)), withExtra);
    // The hook outlives this test unless it is cleared, and it refers to a local variable.
    // Clearing it also has to bring back the plain hash.
    setStateHashExtra(nullptr);
    EXPECT_EQ(stateHash(describeScene(scene)), before);
}

} // namespace
} // namespace engine
