// The desktop overlays drawn in a headless view: each answer's labelled picture covers the box
// its tap is tested against, the dialog panel carries its title, and a missing picture leaves a
// plain box in its place.
#include "engine/platform/HostCalls.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/bridge/HostActivity.h"
#include "plugins/DesktopAds.h"
#include "plugins/DesktopRatingPrompt.h"
#include "runner/DesktopHost.h"
#include "runner/Overlays.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kFrameHeight = 1136;

// A picture expected on screen: the part of it checked (its top `rows`, 0: all of it) and the
// design-frame box it is drawn over.
struct Expected {
    std::string picture;
    engine::Rect box;
    int rows = 0;
};

// Of the opaque pixels of the checked part, the share drawn unchanged at their place in the
// frame; the view shows the design frame one to one, so a pixel maps to a pixel.
double drawnShare(const engine::Image& frame, const Expected& expected) {
    const engine::Image picture = engine::Image::decodePng(
        engine::FileUtils::getInstance()->getDataFromFile(expected.picture, engine::FileKind::Picture), expected.picture);
    if (picture.empty()) return 0;
    const int left = int(expected.box.minX());
    const int top = kFrameHeight - int(expected.box.maxY());
    const int rows = expected.rows ? expected.rows : picture.height();
    int opaque = 0, same = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t* want = picture.pixel(x, y);
            if (want[3] != 255) continue;
            ++opaque;
            const uint8_t* got = frame.pixel(left + x, top + y);
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(int(got[c]) - int(want[c])) <= 6;
            same += close;
        }
    }
    return opaque ? double(same) / opaque : 0;
}

class OverlaysTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        openView();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        overlays.setRecorder([this](const std::string& line) { recorded.push_back(line); });
    }

    engine::Image drawFrame() { return drawFrameWith(overlays); }
    engine::Image drawFrameWith(runner::Overlays& drawn) {
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        renderer->runAfterNextFrame([&drawn, renderer] { drawn.draw(*renderer); });
        step();
        return engine::readPixels(renderer->getFrameTarget());
    }

    void openExitDialog() {
        const HostActivity::Method& dialog = HostActivity::kShowExitDialog;
        engine::HostCalls::callStaticVoid(HostActivity::kClassPath, dialog.name, dialog.signature);
        ASSERT_TRUE(host.exitDialogOpen());
    }

    void expectDrawn(const engine::Image& frame, const std::vector<Expected>& pictures) {
        for (const Expected& expected : pictures)
            EXPECT_GT(drawnShare(frame, expected), 0.97) << expected.picture;
    }

    runner::DesktopHost host{true, dataFolder()};
    plugins::DesktopAds ads{plugins::DesktopAdsMode::Fill, {}};
    plugins::DesktopRatingPrompt rating;
    runner::Overlays overlays{host, ads, rating};
    std::vector<std::string> recorded;
};

// The tap boxes of the answers, top to bottom.
const engine::Rect kTop{140, 640, 360, 90}, kMiddle{140, 520, 360, 90}, kBottom{140, 400, 360, 90};

struct RatingAnswer {
    std::string picture;
    engine::Rect box;
    std::string line;
};

const std::vector<RatingAnswer> kRatingAnswers = {
    {"desktop/button_rate.png", kTop, "review rate"},
    {"desktop/button_later.png", kMiddle, "review later"},
    {"desktop/button_decline.png", kBottom, "review decline"},
};

TEST_F(OverlaysTest, RatingPromptDrawsItsTitleAndEachAnswerOverItsTapBox) {
    for (const RatingAnswer& answer : kRatingAnswers) {
        recorded.clear();
        rating.show(true);
        expectDrawn(drawFrame(), {{"desktop/panel_rating.png", {90, 370, 460, 510}, 110},
                                  {answer.picture, answer.box}});
        overlays.tap({answer.box.midX(), answer.box.midY()});
        EXPECT_FALSE(rating.isOpen()) << answer.picture;
        EXPECT_EQ(recorded, std::vector<std::string>{answer.line}) << answer.picture;
    }
}

TEST_F(OverlaysTest, ExitDialogDrawsStayOverLeave) {
    openExitDialog();
    expectDrawn(drawFrame(), {{"desktop/panel_exit.png", {90, 490, 460, 390}, 110},
                              {"desktop/button_stay.png", kTop},
                              {"desktop/button_leave.png", kMiddle}});
    overlays.tap({kTop.midX(), kTop.midY()});
    EXPECT_FALSE(host.exitDialogOpen());
    EXPECT_FALSE(host.leaving());
    openExitDialog();
    overlays.tap({kMiddle.midX(), kMiddle.midY()});
    EXPECT_TRUE(host.leaving());
}

// The share sheet shows the shared copy with the screen's proportions and writes its path on
// the panel below it; the link notice writes the link it could not open. Any tap closes each.
TEST_F(OverlaysTest, ShareSheetAndLinkNoticeWriteTheirPathOrLink) {
    const auto inked = [](const engine::Image& frame, const engine::Rect& box) {
        int dark = 0;
        for (int y = kFrameHeight - int(box.maxY()); y < kFrameHeight - int(box.minY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                dark += frame.pixel(x, y)[0] < 110;
        return dark;
    };
    const engine::Rect pathPanel{176, 384, 288, 70}, linkPanel{128, 497, 384, 68};
    // A host of its own, made once the data folder exists: it copies the shared picture there.
    runner::DesktopHost sharing{true, dataFolder()};
    runner::Overlays sheet{sharing, ads, rating};
    const std::string picture = dataFolder() + "/shot.png";
    const std::vector<uint8_t> png = engine::Image(4, 4, std::vector<uint8_t>(64, 255)).encodePng();
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    engine::HostCalls::callStaticVoidString(HostActivity::kClassPath,
                                            HostActivity::kSharePhoto.name,
                                            HostActivity::kSharePhoto.signature, picture.c_str());
    ASSERT_EQ(sharing.sharedPicture().rfind(dataFolder(), 0), 0u) << sharing.sharedPicture();
    EXPECT_GT(inked(drawFrameWith(sheet), pathPanel), 200) << "the path is written";
    sheet.tap({320, 568});
    EXPECT_TRUE(sharing.sharedPicture().empty());

    host.linkNotOpened("https://example.org/store");
    EXPECT_TRUE(overlays.modal());
    EXPECT_NE(overlays.title().find("could not open https://example.org/store"),
              std::string::npos);
    const engine::Image notice = drawFrame();
    expectDrawn(notice, {{"desktop/notice_link.png", {90, 403, 460, 330}, 150}});
    EXPECT_GT(inked(notice, linkPanel), 200) << "the link is written";
    overlays.tap({320, 568});
    EXPECT_FALSE(overlays.modal());
}

TEST_F(OverlaysTest, MissingPicturesLeavePlainBoxes) {
    engine::FileUtils::getInstance()->setSearchPaths({dataFolder()});
    rating.show(true);
    const engine::Image frame = drawFrame();
    const uint8_t plain[3][3] = {{70, 190, 90}, {150, 150, 150}, {220, 70, 60}};
    for (int i = 0; i < 3; ++i) {
        const engine::Rect& box = kRatingAnswers[i].box;
        const uint8_t* got = frame.pixel(int(box.midX()), kFrameHeight - int(box.midY()));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(got[c], plain[i][c]) << kRatingAnswers[i].picture;
    }
    const std::vector<std::string> logs = logLines();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "missing asset: desktop/button_rate.png"),
              logs.end());
}

} // namespace
