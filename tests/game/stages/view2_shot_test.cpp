// The grilling stage on screen: while a side cooks the meat and the pieces darken and the bar
// fills; after the turn the stick is mirrored but the pieces are not; served, next shows.
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

engine::Image readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return engine::Image::decodePng(bytes, path);
}

// Brightness of the frame at a design point (origin bottom-left).
int brightness(const engine::Image& shot, engine::Vec2 at) {
    const uint8_t* p = shot.pixel(int(at.x), shot.height() - 1 - int(at.y));
    return int(p[0]) + int(p[1]) + int(p[2]);
}

bool samePixel(const engine::Image& a, const engine::Image& b, engine::Vec2 at) {
    const uint8_t* p = a.pixel(int(at.x), a.height() - 1 - int(at.y));
    const uint8_t* q = b.pixel(int(at.x), b.height() - 1 - int(at.y));
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - int(q[i])) > 2) return false;
    return true;
}

class View2ShotTest : public View2Test {
  protected:
    void SetUp() override {
        View2Test::SetUp();
        openView();
    }
    engine::Image shot(const std::string& name) {
        const std::string path = dataFolder() + name + ".png";
        EXPECT_TRUE(writeShot(path));
        return readPng(path);
    }
    // The middle of slot `s`'s piece on the screen.
    engine::Vec2 pieceAt(int s) const {
        return stage->stick_sprite->convertToWorldSpace(stage->slot_pos[s]);
    }
};

TEST_F(View2ShotTest, CookingDarkensTheFoodTurningMirrorsTheStickServingShowsNext) {
    enterAndWaitForHint();
    const engine::Image raw = shot("raw");
    ASSERT_EQ(raw.width(), 640);
    ASSERT_EQ(raw.height(), 1136);
    const engine::Vec2 meat = {323, 417};
    // A third of the way along the bar, and the smiley's place at 80 %.
    const engine::Vec2 barPart = {250, 715};
    const engine::Vec2 smileyThen = {185 + 2.6f * 80, 715};

    seasonSide();
    stepUntil([&] { return percent() == 80; }, 20);
    const engine::Image cooking = shot("cooking");
    EXPECT_LT(brightness(cooking, meat), brightness(raw, meat) - 30);
    for (int s = 1; s <= 5; ++s)
        EXPECT_LT(brightness(cooking, pieceAt(s)), brightness(raw, pieceAt(s)) - 30) << s;
    EXPECT_FALSE(samePixel(cooking, raw, barPart));
    EXPECT_FALSE(samePixel(cooking, raw, smileyThen));

    stepUntil([&] { return stage->restart_btn->isVisible(); }, 5);
    tapStick();
    advance(0.5);
    const engine::Image turned = shot("turned");
    // The stick's two ends swap; the raw pieces are back as they were.
    const engine::Rect stick = stage->stick_sprite->getBoundingBox();
    const engine::Vec2 leftEnd = {stick.minX() + 20, stick.midY()};
    EXPECT_FALSE(samePixel(turned, raw, leftEnd));
    for (int s = 1; s <= 5; ++s)
        EXPECT_TRUE(samePixel(turned, raw, pieceAt(s))) << s;
    EXPECT_TRUE(samePixel(turned, raw, barPart)) << "the bar is hidden";

    cookToHalf();
    tapStick();
    advance(0.5);
    // Restart, shown since side 1's end, is drawn over next on their shared spot.
    const engine::Image served = shot("served");
    EXPECT_FALSE(samePixel(served, raw, {585, 1080}));
}

} // namespace
