// The headless driver: a frame is drawn only when someone looks at it (on demand a shot draws
// the scene as it is; in the runner's mode a shot shows the last frame of the last step),
// nodes are found by their picture, and scenes are waited for. The run gives its folders
// back and removes the temporary one.
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The fixture opens a 320 by 568 view and runs a scene holding one red LayerColor, so that a test
// can recolour the layer or add sprites and see the result through driver(). Shots make a round
// trip: the driver writes a PNG into the data folder, and middleOfShot decodes it and returns one
// pixel. The last test does without the fixture and compares the process-wide FileUtils folders
// before, during and after the life of its own HeadlessRun.
class HeadlessDriverTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        openView({320, 568});
        scene = Scene::create();
        background = LayerColor::create({200, 0, 0, 255});
        scene->addChild(background);
        Director::getInstance()->runWithScene(scene);
    }

    // The colour in the middle of a written shot.
    std::vector<int> middleOfShot(const std::string& name) {
        const std::string path = dataFolder() + name;
        // A refused shot or an undecodable file gives an empty vector, which equals no
        // three-channel colour, so the caller's comparison fails instead of reading a missing
        // pixel.
        if (!driver().shot(path)) return {};
        const Image image = Image::decodePng(FileUtils::getInstance()->getDataFromFile(path, FileKind::Picture), path);
        if (image.empty()) return {};
        const uint8_t* p = image.pixel(image.width() / 2, image.height() / 2);
        return {p[0], p[1], p[2]};
    }

    Sprite* addSprite(const std::string& picture, Vec2 at, int z = 0) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(at);
        scene->addChild(sprite, z);
        return sprite;
    }

    Scene* scene = nullptr;
    LayerColor* background = nullptr;
};

TEST_F(HeadlessDriverTest, OnDemandAShotDrawsTheSceneAsItIsNow) {
    step(3);
    // No step follows the change, so blue can only come from the shot drawing the scene itself.
    background->setColor({0, 0, 200});
    EXPECT_EQ(middleOfShot("now.png"), (std::vector<int>{0, 0, 200}));
}

TEST_F(HeadlessDriverTest, AtAStepsEndAShotShowsTheLastFrameDrawn) {
    driver().setDrawing(Drawing::LastOfEachStep);
    step(3);
    // The third step's frame was drawn while the layer was still red, so this change must not show
    // until another step has run.
    background->setColor({0, 0, 200});
    EXPECT_EQ(middleOfShot("last.png"), (std::vector<int>{200, 0, 0}));
    step();
    EXPECT_EQ(middleOfShot("next.png"), (std::vector<int>{0, 0, 200}));
}

TEST_F(HeadlessDriverTest, ShotWithoutAViewWritesNothingAndSaysSo) {
    // Calling the base class versions by name restarts the fixture without the openView of this
    // class's SetUp. It also leaves one set-up for the framework's own TearDown to undo.
    HeadlessFixture::TearDown();
    HeadlessFixture::SetUp();
    EXPECT_FALSE(driver().shot(dataFolder() + "none.png"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "none.png"));
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().back().find("shot: no renderer"), std::string::npos);
}

TEST_F(HeadlessDriverTest, FindsTheFrontMostShownNodeByPictureOrPrefixInsideAnArea) {
    TempFolder pictures("driver-find");
    for (const char* name : {"play.png", "view_1_dish_item_1_2.png"})
        ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(
            pictures.file(name),
            Image(40, 30, std::vector<uint8_t>(40 * 30 * 4, 255)).encodePng()));
    // FileUtils is shared by the whole process, so the paths are kept here and put back at the
    // end.
    const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({pictures.path()});
    addSprite("play.png", {100, 100}, 1);
    Sprite* front = addSprite("play.png", {400, 700}, 2);
    // Hidden at z 3, it would beat the sprite at z 2 if visibility were ignored, as the one at z 4
    // would if the frame's bounds were.
    addSprite("play.png", {500, 500}, 3)->setVisible(false);
    addSprite("view_1_dish_item_1_2.png", {200, 900});
    addSprite("play.png", {320, 1300}, 4); // off the frame

    const std::optional<NodeInfo> play = driver().find("play.png");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->box, front->getBoundingBox());
    // The area holds the sprite at (100, 100) but not the one at (400, 700), so the lower z wins
    // here.
    const std::optional<NodeInfo> lower = driver().find("play.png", Rect(0, 0, 300, 300));
    ASSERT_TRUE(lower);
    EXPECT_FLOAT_EQ(lower->box.midX(), 100);
    const std::optional<NodeInfo> item = driver().find("view_1_dish_item_1_*");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->texture, "view_1_dish_item_1_2.png");
    // Without the star the text must match a whole name, so the same prefix finds nothing.
    EXPECT_FALSE(driver().find("view_1_dish_item_1_"));
    EXPECT_FALSE(driver().find("next_btn.png"));
    FileUtils::getInstance()->setSearchPaths(paths);
}

TEST_F(HeadlessDriverTest, ObserverSeesEveryFrameItSteps) {
    std::string seen;
    // Each frame calls this twice, first with false and then with true, when the frame total has
    // already gone up. Starting from 0, two steps and a tap give "(1)(2)(3)".
    driver().setFrameObserver([&seen](bool done) {
        seen += done ? std::to_string(Director::getInstance()->getTotalFrames()) + ")" : "(";
    });
    const uint64_t before = Director::getInstance()->getTotalFrames();
    driver().step(2);
    driver().tap({10, 10});
    // The observer refers to the local string, so it is removed before the string goes; the step
    // after it must add nothing.
    driver().setFrameObserver(nullptr);
    driver().step();
    std::string expected;
    for (uint64_t f = before + 1; f <= before + 3; ++f) // the tap takes one frame
        expected += "(" + std::to_string(f) + ")";
    EXPECT_EQ(seen, expected);
}

TEST_F(HeadlessDriverTest, WaitsForASceneUntilItsFadeIsOver) {
    Scene* next = Scene::create();
    next->setName("next");
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next));
    // This wait gives up halfway through the one-second fade, leaving the next one to see the fade
    // end.
    EXPECT_FALSE(driver().waitForScene("other", 0.5));
    EXPECT_TRUE(driver().waitForScene("next", 1.0));
    EXPECT_EQ(driver().runningScene(), "next");
    EXPECT_FALSE(Director::getInstance()->isInTransition());
}

TEST(HeadlessRunTest, GivesTheFoldersBackAndRemovesItsTemporaryDataFolder) {
    FileUtils* files = FileUtils::getInstance();
    const std::string writableAtStart = files->getWritablePath();
    const std::vector<std::string> searchAtStart = files->getSearchPaths();
    const TempFolder before("before");
    // Folders unlike those at the start show that the run restores what it found, not some
    // default.
    ASSERT_TRUE(files->setWritablePath(before.path()));
    files->setSearchPaths({before.path()});
    const std::string writableBefore = files->getWritablePath();
    const std::vector<std::string> searchBefore = files->getSearchPaths();
    // Declared outside the block, so the path is still known after the run's destructor has
    // removed the folder.
    std::string data;
    {
        HeadlessRun run;
        ASSERT_EQ(run.openFolders("", {QORVASH_ASSETS_DIR}), "");
        data = run.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_EQ(files->getWritablePath(), data);
        EXPECT_EQ(files->getSearchPaths().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(files->getWritablePath(), writableBefore);
    EXPECT_EQ(files->getSearchPaths(), searchBefore);
    files->setWritablePath(writableAtStart);
    files->setSearchPaths(searchAtStart);
}

} // namespace
