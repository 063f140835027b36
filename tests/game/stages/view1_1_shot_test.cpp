// The seasoning stage on screen: the sauce stream hangs from the bottle's tip down into the
// bowl; the grains draw over the shaker and the bowl; the colour layers show in the bowl; the
// next button comes with the closing. Each look is the frame drawn with a node and again
// without it, the clock held still, so that the pixels that differ are that node's own.
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "game/stages/view_1_1.h"
#include "tests/game/stages/view1_1_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class SeasoningShotTest : public SeasoningTest {
  protected:
    void SetUp() override {
        SeasoningTest::SetUp();
        openView();
    }

    // The frame of now, drawn without advancing the clock.
    engine::Image shot(const std::string& name) {
        const std::string path = dataFolder() + name + ".png";
        EXPECT_TRUE(writeShot(path));
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        return engine::Image::decodePng(bytes, path);
    }

    // Pixels inside `box` (design frame) where the frame with `node` shown differs from the
    // frame without it.
    int ownPixels(engine::Node* node, const engine::Rect& box) {
        const engine::Image with = shot("with");
        node->setVisible(false);
        const engine::Image without = shot("without");
        node->setVisible(true);
        int count = 0;
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                count += differ(with, without, x, y);
        return count;
    }

    // The pixel at design point (x, y) in two frames.
    static bool differ(const engine::Image& a, const engine::Image& b, int x, int y) {
        const int row = 1136 - 1 - y;
        if (x < 0 || x >= 640 || row < 0 || row >= 1136) return false;
        const uint8_t* p = a.pixel(x, row);
        const uint8_t* q = b.pixel(x, row);
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(p[i]) - int(q[i])) > 8) return true;
        return false;
    }
};

TEST_F(SeasoningShotTest, StreamHangsFromTheBottlesTipIntoTheBowl) {
    enterStage(2);
    waitForIngredient(1);
    landWaiting();
    advance(1.2);
    engine::Sprite* stream = stage->stream_sprite;
    const engine::Rect box = stream->getBoundingBox();
    EXPECT_NEAR(box.maxY(), 541, 0.5) << "hangs from its top";
    EXPECT_NEAR(box.midX(), 282, 0.5);
    // From just below the tip to the bowl's rim the stream is seen all the way down.
    const engine::Image with = shot("stream");
    stream->setVisible(false);
    const engine::Image without = shot("no-stream");
    for (int y = 530; y > 450; y -= 10) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(differ(with, without, 282, y));
    }
    // At the stream's top is the bottle's tip, not the wall behind it.
    stage->item_use[1]->setVisible(false);
    const engine::Image noBottle = shot("no-bottle");
    EXPECT_TRUE(differ(without, noBottle, 282, 538));
}

TEST_F(SeasoningShotTest, GrainsDrawOverTheShakerAndTheBowl) {
    enterStage(2);
    for (int n = 1; n <= 2; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    advance(0.9);
    engine::ParticleSystem* grains = stage->pepper_fx;
    ASSERT_GT(grains->getParticleCount(), 20u);
    EXPECT_GT(ownPixels(grains, stage->item_use[2]->getBoundingBox()), 0)
        << "over the shaker they fall from";
    EXPECT_GT(ownPixels(grains, stage->bowl_front->getBoundingBox()), 50) << "into the bowl";
}

TEST_F(SeasoningShotTest, ColourLayersShowInTheBowl) {
    enterStage(5);
    for (int n = 1; n <= 3; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    advance(3.0);
    for (int layer : {2, 3}) {
        SCOPED_TRACE(layer);
        engine::Sprite* tint = stage->bowl_item[layer];
        EXPECT_EQ(tint->getOpacity(), 255);
        EXPECT_GT(ownPixels(tint, tint->getBoundingBox()), 500);
    }
}

TEST_F(SeasoningShotTest, SeasonedPieceAndTheNextButtonShowAtTheEnd) {
    enterStage(7);
    pourAll();
    advance(3.1);
    rubToTheEnd();
    advance(7.1);
    EXPECT_GT(ownPixels(stage->next_btn, stage->next_btn->getBoundingBox()), 1000);
    EXPECT_GT(ownPixels(stage->piece_seasoned, stage->piece_seasoned->getBoundingBox()), 500);
    EXPECT_EQ(ownPixels(stage->piece_plain, stage->piece_plain->getBoundingBox()), 0)
        << "rubbed away";
}

} // namespace
