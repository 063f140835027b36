// Trimmed atlas frames: a picture whose transparent border the packer cut away draws the very
// pixels (within a rounding of 1) that the whole picture draws, at any scale, turn, place and
// opacity; so does a picture drawn as its opaque rectangle unblended and the ring around it
// blended, and one drawn as its mesh.
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/support/GameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A turned quad's texture coordinates are interpolated across other triangles than the whole
// picture's: a few filtered pixels may round one step further.
struct Pose {
    float scale = 1, rotation = 0;
    engine::Vec2 at;
    int mostOff = 1;       // the largest difference of a colour channel
    int offByMoreThan = 0; // how many pixels may differ by more than 1
    bool flipped = false;  // mirrored both ways
    uint8_t opacity = 255;
};

const Pose kPoses[] = {{1, 0, {320, 568}},
                       {0.5f, 0, {200.3f, 300.7f}},
                       {1.3f, 20, {330, 600}, 2, 10},
                       {0.8f, 0, {310.6f, 560.2f}, 1, 0, true},
                       {1.1f, 0, {318.2f, 570.5f}, 1, 0, false, 140}};
const std::vector<Pose> kAllPoses(std::begin(kPoses), std::end(kPoses));
const std::vector<Pose> kUnflipped(kPoses, kPoses + 3); // the poses before the mirrored one

class TrimmedPictures : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        openView();
        scene = runEmptyScene();
        engine::Director::getInstance()->getRenderer()->setClearColor({0.5f, 0.6f, 0.7f, 1});
    }

    engine::Image drawn(engine::Node* sprite, const Pose& pose, const std::string& file) {
        sprite->setFlippedX(pose.flipped);
        sprite->setFlippedY(pose.flipped);
        sprite->setScale(pose.scale);
        sprite->setRotation(pose.rotation);
        sprite->setPosition(pose.at);
        sprite->setOpacity(pose.opacity);
        scene->addChild(sprite);
        step();
        const std::string path = dataFolder() + file;
        EXPECT_TRUE(writeShot(path));
        sprite->removeFromParent();
        const engine::RenderStats& stats =
            engine::Director::getInstance()->getRenderer()->getStats();
        unblended = stats.opaquePixels;
        blended = stats.blendedPixels;
        return engine::Image::decodePng(
            engine::FileUtils::getInstance()->getDataFromFile(path, engine::FileKind::Picture),
            path);
    }

    // The picture through its frame against its whole picture in a texture of its own, both
    // dressed alike (a blend function, say) when `dress` is given.
    void expectTheWholePicturesPixels(const std::string& name, const std::vector<Pose>& poses,
                                      void (*dress)(engine::Sprite*) = nullptr) {
        engine::Texture2D* whole = engine::Texture2D::createWithImage(packPicture(name));
        whole->retain();
        const auto dressed = [dress](engine::Sprite* sprite) {
            if (dress) dress(sprite);
            return sprite;
        };
        for (const Pose& pose : poses) {
            SCOPED_TRACE(name + " at scale " + std::to_string(pose.scale) +
                         (pose.flipped ? " flipped" : ""));
            const engine::Image framed =
                drawn(dressed(engine::Sprite::create(name)), pose, "frame.png");
            const engine::Image untrimmed =
                drawn(dressed(engine::Sprite::createWithTexture(whole)), pose, "whole.png");
            ASSERT_EQ(framed.width(), untrimmed.width());
            ASSERT_EQ(framed.height(), untrimmed.height());
            int beyondOne = 0;
            for (int y = 0; y < framed.height(); ++y)
                for (int x = 0; x < framed.width(); ++x) {
                    int off = 0;
                    for (int c = 0; c < 3; ++c)
                        off = std::max(off,
                                       std::abs(framed.pixel(x, y)[c] - untrimmed.pixel(x, y)[c]));
                    ASSERT_LE(off, pose.mostOff) << x << "," << y;
                    beyondOne += off > 1;
                }
            EXPECT_LE(beyondOne, pose.offByMoreThan);
        }
        whole->release();
    }

    engine::Scene* scene = nullptr;
    double unblended = 0; // pixels the last drawing filled with blending off
    double blended = 0;   // and with blending on
};

// Every colour channel of one shot within 1 of the other's; the first pixel that is not is named.
::testing::AssertionResult withinOne(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "shots of different sizes";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]) > 1)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}

double areaOf(const std::vector<engine::Rect>& rects) {
    double area = 0;
    for (const engine::Rect& r : rects)
        area += double(r.size.width * r.size.height);
    return area;
}

} // namespace

TEST_F(TrimmedPictures, DrawTheWholePicturesPixels) {
    const char* pictures[] = {"bbq_1.png",         "bbq_2.png",           "bbq_3.png",
                              "level_3_plate.png", "main_Character.png",  "view_1_stick.png",
                              "eat.png",           "Stick_item_1_1_1.png"};
    for (const char* name : pictures) {
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_LT(frame->rect.size.width * frame->rect.size.height,
                  frame->sourceSize.width * frame->sourceSize.height)
            << name << " is trimmed";
        expectTheWholePicturesPixels(name, kUnflipped);
    }
}

// The grilling stage's background and the back grill layer over it: the opaque rectangle fills
// with blending off (upright, at scale 1 exactly its area; turned, nothing) and the picture
// still shows its own pixels.
TEST_F(TrimmedPictures, DrawTheirOpaqueMiddlesUnblendedAndTheSamePixels) {
    for (const char* name : {"vew_2_bg.png", "bbq_1.png"}) {
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_FALSE(frame->opaque.empty()) << name;
        const double area = double(frame->opaque.size.width * frame->opaque.size.height);
        drawn(engine::Sprite::create(name), kPoses[0], "frame.png");
        EXPECT_DOUBLE_EQ(unblended, area) << name;
        drawn(engine::Sprite::create(name), kPoses[2], "frame.png");
        EXPECT_EQ(unblended, 0) << name;
        expectTheWholePicturesPixels(name, kAllPoses);
    }
}

// Large pictures with much clear space inside their trimmed box: upright, only their mesh fills
// (at scale 1 exactly its area, faded too); turned, the whole trimmed box; and every pose shows
// the picture's own pixels.
TEST_F(TrimmedPictures, DrawOnlyTheirMeshesAndTheSamePixels) {
    for (const char* name : {"bbq_3.png", "level_3_plate.png", "main_Character.png", "eat.png"}) {
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_FALSE(frame->mesh.empty()) << name;
        const double trimmed = double(frame->rect.size.width * frame->rect.size.height);
        const double mesh = areaOf(frame->mesh);
        EXPECT_LT(mesh, 0.9 * trimmed) << name;
        drawn(engine::Sprite::create(name), kPoses[0], "frame.png");
        EXPECT_NEAR(blended + unblended, mesh, 0.5) << name;
        drawn(engine::Sprite::create(name), {1, 0, {320, 568}, 1, 0, false, 140}, "frame.png");
        EXPECT_NEAR(blended, mesh, 0.5) << name;
        drawn(engine::Sprite::create(name), {1, 90, {320, 568}}, "frame.png");
        EXPECT_NEAR(blended, trimmed, 0.5) << name;
        expectTheWholePicturesPixels(name, kAllPoses);
    }
}

// The bite brush erases from what is below as its whole picture does.
TEST_F(TrimmedPictures, EraseWithTheirMeshesAsTheWholePictureDoes) {
    expectTheWholePicturesPixels("eat.png", {kPoses[0], kPoses[1], kPoses[3]},
                                 [](engine::Sprite* sprite) {
                                     sprite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
                                 });
}

// A bar over a trimmed picture fills the same part of the whole picture as over the whole one.
TEST_F(TrimmedPictures, FillABarAsTheWholePictureDoes) {
    const char* name = "progress_bar_1.png";
    engine::Texture2D* whole = engine::Texture2D::createWithImage(packPicture(name));
    whole->retain();
    for (float percentage : {0.5f, 37.0f, 100.0f}) {
        SCOPED_TRACE(percentage);
        const auto bar = [percentage](engine::Sprite* sprite) {
            engine::ProgressTimer* timer = engine::ProgressTimer::create(sprite);
            timer->setType(engine::ProgressTimer::Type::Bar);
            timer->setMidpoint({0, 0});
            timer->setBarChangeRate({1, 0});
            timer->setPercentage(percentage);
            return timer;
        };
        const Pose pose{1.2f, 0, {320.4f, 568}};
        const engine::Image trimmed = drawn(bar(engine::Sprite::create(name)), pose, "trim.png");
        const engine::Image untrimmed =
            drawn(bar(engine::Sprite::createWithTexture(whole)), pose, "whole.png");
        EXPECT_TRUE(withinOne(trimmed, untrimmed));
    }
    whole->release();
}
