// Tests of frame animation: frames by picture name with a delay each, looping under
// RepeatForever, ending on the last frame when played once.
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Animate;
using engine::Animation;
using engine::Sprite;

namespace {

class AnimateTest : public GLFixture {
  protected:
    // The base setup comes first because creating a sprite needs the GL context. The pictures must
    // be on disk and the folder on the search path before the sprite asks for one by its bare
    // name.
    void SetUp() override {
        GLFixture::SetUp();
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({folder_.path()});
        // Two frames of different sizes, so a test can tell them apart on screen too.
        writePicture("shup_1.png", 10);
        writePicture("shup_2.png", 20);
        sprite_ = Sprite::create("shup_1.png");
        runWith(sprite_);
    }
    // FileUtils is shared by the process, so the search path is restored before the temporary
    // folder disappears with the fixture.
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        GLFixture::TearDown();
    }
    void writePicture(const std::string& name, int size) {
        // Four bytes per pixel, all 255, give an opaque white square. A size of 10 needs 400
        // bytes.
        const std::vector<uint8_t> png =
            engine::Image(size, size, std::vector<uint8_t>(size_t(size * size * 4), 255))
                .encodePng();
        ASSERT_TRUE(folder_.write(name, std::string(png.begin(), png.end())));
    }
    std::string shown() const { return sprite_->getTextureFileName(); }

    TempFolder folder_{"animate"};
    std::vector<std::string> savedPaths_;
    Sprite* sprite_ = nullptr;
};

// The stream's loop: "shup_2.png" then "shup_1.png", 0.3 s each.
Animate* stream() {
    // Begins with the picture the sprite is not showing, so a test can tell that the first frame
    // was applied.
    return Animate::create(Animation::create({"shup_2.png", "shup_1.png"}, 0.3f));
}

TEST_F(AnimateTest, LoopsThroughItsFramesUnderRepeatForever) {
    sprite_->runAction(engine::RepeatForever::create(stream()));
    // Frame boundaries fall at 0.3 s steps (18 frames); look a few frames inside each slice.
    const std::vector<std::pair<int, const char*>> expected = {
        {3, "shup_2.png"},  {21, "shup_1.png"}, {39, "shup_2.png"},
        {57, "shup_1.png"}, {75, "shup_2.png"}, {237, "shup_1.png"}};
    int frames = 0;
    // The list holds absolute frame numbers, so the loop steps by the difference from the last
    // stop. Frame 237 lies in slice 13 counted from 0 (237 / 18 = 13.2); odd slices show the
    // second picture of the list. It is in the seventh loop, where drift would have had time to
    // show.
    for (const auto& [at, name] : expected) {
        step(at - frames);
        frames = at;
        EXPECT_EQ(shown(), name) << "after " << at << " frames";
    }
    // The sprite takes the size of the picture shown, here the 10-pixel one, and does not keep
    // that of an earlier frame.
    EXPECT_EQ(sprite_->getContentSize(), engine::Size(10, 10));
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, PlayedOnceItEndsOnTheLastFrame) {
    Animate* once = stream();
    // Two frames of 0.3 s: the last one gets its full delay too.
    EXPECT_FLOAT_EQ(once->getDuration(), 0.6f);
    sprite_->runAction(once);
    step(3);
    EXPECT_EQ(shown(), "shup_2.png");
    EXPECT_EQ(sprite_->getContentSize(), engine::Size(20, 20));
    // Brings the total to 63 frames, well past the end at 36. The last picture stays, and the
    // sprite does not go back to the one it had before.
    step(60);
    EXPECT_EQ(shown(), "shup_1.png");
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AnimationBuiltFrameByFrameMatchesTheList) {
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("shup_2.png");
    animation->addSpriteFrameWithFile("shup_1.png");
    animation->addSpriteFrameWithFile("shup_2.png");
    // The delay is set after the frames were added but before Animate is created, whose duration
    // is then 3 times 0.1 s.
    animation->setDelayPerUnit(0.1f);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite_->runAction(animate);
    // A slice is 6 frames here, so frame 9 is in the middle of the second and frame 15 in the
    // middle of the third. A picture may appear twice in the list.
    step(9);
    EXPECT_EQ(shown(), "shup_1.png");
    step(6);
    EXPECT_EQ(shown(), "shup_2.png");
}

TEST_F(AnimateTest, ClonesRunOnTheirOwnSprites) {
    Sprite* other = Sprite::create("shup_1.png");
    sprite_->addChild(other);
    Animate* animate = stream();
    sprite_->runAction(engine::RepeatForever::create(animate));
    step(21);
    // The clone is made while the original is already in its second slice, and must start from the
    // beginning with its own sprite as target.
    other->runAction(engine::RepeatForever::create(animate->clone()));
    step(3);
    // The original is at frame 24, inside its second slice of 18 frames, while the clone is at
    // frame 3 of its first. Shared progress or a shared target would make one of these checks
    // fail.
    EXPECT_EQ(shown(), "shup_1.png");
    EXPECT_EQ(other->getTextureFileName(), "shup_2.png");
}

} // namespace
