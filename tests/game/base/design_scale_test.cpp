// Design-frame scaling: the factors, points and the pair and uniform scale forms for the
// fixed 640 x 1136 frame and for other sizes the rule is written for.
#include "engine/scene/Node.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "tests/support/GameFixture.h"

namespace {

using DesignScaleTest = GameFixture;

// The factors are checked right after screenSize is assigned, so they must follow the global as it
// stands at each call. In portrait, width is divided by 640 and height by 1136: 720 x 1280 gives
// 1.125 and about 1.127. Otherwise the divisors swap, so 1136 x 640 gives 1 and 1.
TEST_F(DesignScaleTest, FactorsFollowScreenSizeAndOrientation) {
    struct Case {
        engine::Size screen;
        float fx, fy;
    } cases[] = {
        {{640, 1136}, 1.0f, 1.0f},
        {{320, 568}, 0.5f, 0.5f},
        {{1280, 1136}, 1280.0f / 1136, 1136.0f / 640}, // not portrait: the frame lies on its side
        {{1136, 640}, 1.0f, 1.0f},
        {{720, 1280}, 720.0f / 640, 1280.0f / 1136},
    };
    for (const Case& c : cases) {
        screenSize = c.screen;
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        EXPECT_FLOAT_EQ(designFactorX(), c.fx);
        EXPECT_FLOAT_EQ(designFactorY(), c.fy);
        // The uniform factor is the mean of the two, about 1.126 for 720 x 1280.
        EXPECT_FLOAT_EQ(designScale(), (c.fx + c.fy) / 2);
        EXPECT_FLOAT_EQ(designX(100), 100 * c.fx);
        EXPECT_FLOAT_EQ(designY(100), 100 * c.fy);
        EXPECT_EQ(designPoint(320, 568), engine::Vec2(designX(320), designY(568)));
    }
}

TEST_F(DesignScaleTest, PairAndUniformForms) {
    screenSize = engine::Size(720, 1280);
    engine::Node* node = engine::Node::create();
    setPairScale(node, 0.9f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.9f * 720 / 640);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.9f * 1280 / 1136);
    // Both axes now share one factor, about 1.013, where the pair form gave 1.0125 and 1.014.
    setUniformScale(node, 0.9f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.9f * designScale());
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.9f * designScale());
    // The scale defaults to 1 and replaces the earlier one instead of multiplying it, so x becomes
    // 1.125.
    setPairScale(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 720.0f / 640);
}

TEST_F(DesignScaleTest, TheGamesFrameLeavesDesignValuesUnchanged) {
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
    EXPECT_EQ(designPoint(458, 289), engine::Vec2(458, 289));
    // Exact comparison works here because both factors are exactly 1.
    EXPECT_EQ(designScale(), 1.0f);
}

} // namespace
