// The serving stage on screen: a bite erases the food under the brush's opaque part, showing
// the plate and the bare stick there, and leaves every pixel outside the brush as it was.
#include "engine/fx/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/view_3.h"
#include "tests/game/stages/view3_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

engine::Image readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return engine::Image::decodePng(bytes, path);
}

bool sameColour(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

// The lowest and highest alpha of the brush picture within `radius` texels of (x, y), rows
// from the top; outside the picture counts as 0.
std::pair<int, int> alphaAround(const engine::Image& brush, float x, float y, int radius) {
    int lo = 255, hi = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = int(std::floor(x)) + dx, py = int(std::floor(y)) + dy;
            const bool inside = px >= 0 && py >= 0 && px < brush.width() && py < brush.height();
            const int a = inside ? brush.pixel(px, py)[3] : 0;
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    return {lo, hi};
}

class View3ShotTest : public View3Test {
  protected:
    void SetUp() override {
        View3Test::SetUp();
        // One pixel per design point, for the pixel comparison.
        openView();
    }

    engine::Image shot(const std::string& name) {
        step();
        const std::string path = dataFolder() + name;
        EXPECT_TRUE(writeShot(path));
        return readPng(path);
    }
};

// The canvas over the food's box alone shows the very pixels a canvas over the whole frame
// showed, holding the same food drawn the same way.
TEST_F(View3ShotTest, TheFoodsCanvasShowsWhatAWholeFrameCanvasShowed) {
    enterStage();
    decorateAll();
    advance(3.0);
    std::vector<engine::Node*> food = {stage->food_stick, stage->meat[1], stage->meat[2]};
    for (int c = 1; c <= 4; ++c)
        food.push_back(stage->decorations[c]);
    engine::RenderTexture* whole = engine::RenderTexture::create(640, 1136);
    whole->setPosition({320, 568});
    stage->content_layer->addChild(whole, 4);
    whole->begin();
    for (engine::Node* node : food)
        whole->drawNode(node);
    whole->end();
    stage->item_Reset();
    ASSERT_NE(stage->bite_canvas, nullptr);
    EXPECT_TRUE(stage->bite_canvas->isReady());
    EXPECT_EQ(stage->bite_canvas->getParent(), stage->content_layer);
    EXPECT_EQ(stage->bite_canvas->getLocalZOrder(), 4);
    stage->bite_canvas->setVisible(false);
    const engine::Image before = shot("whole.png");
    whole->setVisible(false);
    stage->bite_canvas->setVisible(true);
    const engine::Image after = shot("food.png");

    const engine::Rect box = stage->bite_canvas->getBoundingBox();
    EXPECT_LT(box.size.width * box.size.height, 640.0f * 1136.0f / 2);
    for (int c = 1; c <= 4; ++c) {
        const engine::Rect place = stage->decorations[c]->getBoundingBox();
        EXPECT_TRUE(box.containsPoint(place.origin) &&
                    box.containsPoint({place.maxX(), place.maxY()}))
            << "decoration " << c;
    }
    // Rows from the top; the panels' pulses above go on meanwhile.
    for (int y = int(1136 - box.maxY()); y < int(1136 - box.minY()); ++y)
        for (int x = int(box.minX()); x < int(box.maxX()); ++x)
            ASSERT_TRUE(sameColour(after.pixel(x, y), before.pixel(x, y), 0)) << x << "," << y;
}

TEST_F(View3ShotTest, ABiteShowsThePlateAndTheStickUnderTheBrushAndNothingElseChanges) {
    enterStage();
    readyToEat();
    // The first bite, on the bare table, opens the settings panel; its home button pulses for
    // ever, so it is put out of the picture to keep the rest of the frame still.
    biteAt({40, 150});
    advance(1.5);
    stage->setting_panel->setVisible(false);
    const engine::Image before = shot("before.png");
    // On the meat, over the stick.
    const engine::Vec2 at = {323, 481};
    biteAt(at);
    const engine::Image after = shot("after.png");
    stage->bite_canvas->setVisible(false);
    const engine::Image bare = shot("bare.png");
    ASSERT_EQ(after.width(), 640);
    ASSERT_EQ(after.height(), 1136);

    const engine::Image brush = packPicture("eat.png");
    const engine::Vec2 r = stage->bite_brush->getPosition();
    const float zoom = stage->content_layer->getScale();
    const float brushScale = stage->bite_brush->getScale();
    int erased = 0, foodErased = 0, kept = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            // The pixel's middle in the content layer's space, then in the brush picture.
            const float cx = (float(x) + 0.5f - 320) / zoom + 320;
            const float cy = (1136 - float(y) - 0.5f - 568) / zoom + 568;
            const float bx = (cx - r.x) / brushScale + float(brush.width()) / 2;
            const float by = float(brush.height()) / 2 - (cy - r.y) / brushScale;
            const auto [lo, hi] = alphaAround(brush, bx, by, 4);
            if (lo == 255) {
                ++erased;
                foodErased += !sameColour(before.pixel(x, y), bare.pixel(x, y), 2);
                ASSERT_TRUE(sameColour(after.pixel(x, y), bare.pixel(x, y), 2)) << x << "," << y;
            } else if (hi == 0) {
                ++kept;
                ASSERT_TRUE(sameColour(after.pixel(x, y), before.pixel(x, y), 0)) << x << "," << y;
            }
        }
    EXPECT_GT(erased, 4000) << "the bite's opaque middle";
    EXPECT_GT(foodErased, erased / 2) << "most of it was food before";
    EXPECT_GT(kept, 600000);
}

} // namespace
