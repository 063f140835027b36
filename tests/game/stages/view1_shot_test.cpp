// The skewer stage on screen: a screenshot of the full skewer shows each piece's own picture
// at its slot, over the stick, and the next button.
#include "engine/render/Image.h"
#include "game/stages/view_1.h"
#include "tests/game/stages/view1_fixture.h"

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

// The opaque pixel of `picture` nearest its middle, as (x, y) from its top-left.
bool opaqueNearMiddle(const engine::Image& picture, int& px, int& py) {
    const int cx = picture.width() / 2, cy = picture.height() / 2;
    for (int r = 0; r < cx; ++r)
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (picture.pixel(x, y)[3] == 255) {
                    px = x;
                    py = y;
                    return true;
                }
    return false;
}

bool sameColour(const uint8_t* a, const uint8_t* b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 2) return false;
    return true;
}

class View1ShotTest : public View1Test {
  protected:
    void SetUp() override {
        View1Test::SetUp();
        openView();
    }
};

TEST_F(View1ShotTest, FullSkewerShowsEveryPieceAtItsSlot) {
    enterStage();
    fillStick();
    const std::string path = dataFolder() + "view1_full_skewer.png";
    ASSERT_TRUE(writeShot(path));
    const engine::Image shot = readPng(path);
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 1136);
    // fillStick takes group 1 from plates 0, 1, 2, 3 and 0.
    const int variants[6] = {0, 1, 2, 3, 4, 1};
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        const engine::Image piece =
            packPicture("Stick_item_1_" + std::to_string(variants[slot]) + "_1.png");
        int px = 0, py = 0;
        ASSERT_TRUE(opaqueNearMiddle(piece, px, py));
        const engine::Vec2 at = stage->slot_pos[slot];
        const int sx = int(at.x) - piece.width() / 2 + px;
        const int sy = 1136 - (int(at.y) + piece.height() / 2) + py;
        EXPECT_TRUE(sameColour(shot.pixel(sx, sy), piece.pixel(px, py)));
    }
    // The next button's middle is no longer the wall behind it.
    const engine::Image wall = readPng(std::string(QORVASH_ASSETS_DIR) + "/view_1_bg.png");
    EXPECT_FALSE(sameColour(shot.pixel(585, 1136 - 1080), wall.pixel(585, 1136 - 1080)));
}

} // namespace
