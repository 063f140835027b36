// Tests of the bar progress timer: the drawn part at 0, 50 and 100 % (pixels), the picture
// cut rather than squeezed, and the midpoint and rate choosing where the bar grows from.
#include "engine/ui/ProgressTimer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"

using engine::Color4B;
using engine::ProgressTimer;
using engine::Vec2;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Vec2 kAt{320, 568};

// 200 x 40: the left half red, the right half green.
engine::Texture2D* halvesTexture() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            rgba.insert(rgba.end(),
                        {uint8_t(x < 100 ? 255 : 0), uint8_t(x < 100 ? 0 : 255), 0, 255});
    return engine::Texture2D::createWithImage(engine::Image(200, 40, std::move(rgba)));
}

class ProgressTimerTest : public GLFixture {
  protected:
    // A bar over the halves picture, centred at kAt (so it spans x 220..420, y 548..588).
    ProgressTimer* bar(Vec2 midpoint, Vec2 rate, float percentage) {
        ProgressTimer* timer =
            ProgressTimer::create(engine::Sprite::createWithTexture(halvesTexture()));
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
        timer->setPercentage(percentage);
        timer->setPosition(kAt);
        runWith(timer);
        step();
        return timer;
    }
    Color4B at(float dx, float dy = 0) const { return pixelAt(kAt.x + dx, kAt.y + dy); }
};

struct FillCase {
    const char* name;
    float percentage;
    // Offsets from the centre along x and what they show.
    std::vector<std::pair<float, Color4B>> pixels;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressFromTheLeft : public ProgressTimerTest,
                            public testing::WithParamInterface<FillCase> {};

TEST_P(ProgressFromTheLeft, ShowsThePercentageOfThePictureFromItsLeftEdge) {
    bar({0, 0}, {1, 0}, GetParam().percentage);
    for (const auto& [dx, color] : GetParam().pixels)
        EXPECT_TRUE(colorNear(at(dx), color)) << dx;
}

INSTANTIATE_TEST_SUITE_P(
    Percentages, ProgressFromTheLeft,
    testing::Values(FillCase{"Empty", 0, {{-98, kBlack}, {-5, kBlack}, {95, kBlack}}},
                    // Half the bar is the red half of the picture, whole and unsqueezed.
                    FillCase{"Half", 50, {{-98, kRed}, {-5, kRed}, {5, kBlack}, {95, kBlack}}},
                    FillCase{"Full", 100, {{-98, kRed}, {-5, kRed}, {5, kGreen}, {98, kGreen}}},
                    FillCase{"Quarter", 25, {{-98, kRed}, {-55, kRed}, {-45, kBlack}}},
                    FillCase{"AboveFull", 250, {{-98, kRed}, {98, kGreen}}}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST_F(ProgressTimerTest, MidpointOnTheRightFillsFromTheRightEdge) {
    bar({1, 0}, {1, 0}, 50);
    EXPECT_TRUE(colorNear(at(-5), kBlack));
    EXPECT_TRUE(colorNear(at(5), kGreen));
    EXPECT_TRUE(colorNear(at(98), kGreen));
}

TEST_F(ProgressTimerTest, VerticalRateFillsFromTheBottomAndKeepsTheWidth) {
    bar({0, 0}, {0, 1}, 50);
    EXPECT_TRUE(colorNear(at(-98, -15), kRed));
    EXPECT_TRUE(colorNear(at(98, -15), kGreen));
    EXPECT_TRUE(colorNear(at(-98, 5), kBlack));
    EXPECT_TRUE(colorNear(at(98, 15), kBlack));
}

TEST_F(ProgressTimerTest, PercentageChangesShowOnTheNextFrame) {
    ProgressTimer* timer = bar({0, 0}, {1, 0}, 0);
    EXPECT_EQ(timer->getContentSize(), engine::Size(200, 40));
    EXPECT_TRUE(colorNear(at(-98), kBlack));
    timer->setPercentage(100);
    step();
    EXPECT_TRUE(colorNear(at(98), kGreen));
    timer->setPercentage(-10);
    EXPECT_EQ(timer->getPercentage(), 0);
    step();
    EXPECT_TRUE(colorNear(at(-98), kBlack));
}

} // namespace
