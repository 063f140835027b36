// The desktop overlays, drawn with the labelled pictures of assets/desktop/ over the boxes the
// taps are tested against. A picture that is missing leaves its plain coloured box instead, so
// every overlay stays usable: green answers yes, red no, grey later.
#include "runner/Overlays.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "plugins/DesktopAds.h"
#include "plugins/DesktopRatingPrompt.h"
#include "runner/DesktopHost.h"
#include "runner/OverlayText.h"

#include <algorithm>
#include <span>

namespace runner {
namespace {

constexpr float kMinBanner = 50;

// The dialog buttons, top to bottom.
engine::Rect buttonBox(int index) {
    return {140, 640 - 120 * float(index), 360, 90};
}

int buttonAt(engine::Vec2 at, int buttons) {
    for (int i = 0; i < buttons; ++i)
        if (buttonBox(i).containsPoint(at)) return i;
    return -1;
}

// A dialog answer as drawn: its labelled picture, and the plain box shown when it is missing.
struct AnswerLook {
    const char* picture;
    engine::Color4B plain;
};

constexpr engine::Color4B kGreen{70, 190, 90, 255}, kGrey{150, 150, 150, 255},
    kRed{220, 70, 60, 255}, kWhite{255, 255, 255, 255}, kDim{0, 0, 0, 160};

// In the order of the answers buttonAt numbers.
constexpr AnswerLook kRatingLooks[] = {{"desktop/button_rate.png", kGreen},
                                       {"desktop/button_later.png", kGrey},
                                       {"desktop/button_decline.png", kRed}};
constexpr AnswerLook kExitLooks[] = {{"desktop/button_stay.png", kGreen},
                                     {"desktop/button_leave.png", kRed}};

// The banner picture's own size; it is scaled evenly into the strip, whose height varies.
constexpr engine::Size kBannerPicture{600, 60};
constexpr engine::Rect kLoadingCard{90, 500, 460, 180};
constexpr engine::Rect kLoadingFrame{120, 548, 400, 40};
constexpr engine::Rect kAdCard{60, 300, kDesignWidth - 120, 536};
// The shared picture sits in the frame's window with the screen's proportions; its path is
// written on the panel below it, above the frame's "Shared!" label.
constexpr engine::Rect kShareFrame{150, 280, 340, 600};
constexpr engine::Rect kSharedPicture{209, 468, 222, 394};
constexpr engine::Rect kSharedPath{176, 384, 288, 70};
// The link notice, with the link written on its panel under the title.
constexpr engine::Rect kLinkNotice{90, 403, 460, 330};
constexpr engine::Rect kUnopenedLink{128, 497, 384, 68};
constexpr float kLineHeight = 17;

// The panel holds the answers and, above them, the dialog's title.
engine::Rect panelBox(int buttons) {
    const float bottom = buttonBox(buttons - 1).minY() - 30;
    return {90, bottom, 460, buttonBox(0).maxY() + 150 - bottom};
}

// The room below the running scene once it is squeezed for a banner.
float bannerHeight() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return kMinBanner;
    const engine::Size size = scene->getContentSize();
    const engine::Rect box =
        scene->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    return std::max(kMinBanner, box.minY());
}

void addRect(engine::Scene& scene, const engine::Rect& box, const engine::Color4B& colour) {
    // A zero size would mean the whole frame to LayerColor.
    if (box.empty()) return;
    engine::LayerColor* rect = engine::LayerColor::create(colour, box.size.width, box.size.height);
    if (!rect) return;
    rect->setPosition(box.origin);
    scene.addChild(rect);
}

// Stretches the sprite over `box`; false, adding nothing, when its picture is missing.
bool place(engine::Scene& scene, engine::Sprite* sprite, const engine::Rect& box) {
    if (!sprite) return false;
    const engine::Size size = sprite->getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    sprite->setPosition(box.midX(), box.midY());
    sprite->setScale(box.size.width / size.width, box.size.height / size.height);
    scene.addChild(sprite);
    return true;
}

// The picture over `box`, or the plain box when the picture is missing.
void addPicture(engine::Scene& scene, const char* name, const engine::Rect& box,
                const engine::Color4B& plain) {
    if (!place(scene, engine::Sprite::create(name), box)) addRect(scene, box, plain);
}

void addBanner(engine::Scene& scene) {
    const float h = bannerHeight();
    addRect(scene, {0, 0, kDesignWidth, h}, {30, 60, 120, 255});
    const float scale =
        std::min((kDesignWidth - 40) / kBannerPicture.width, h * 0.8f / kBannerPicture.height);
    const engine::Size shown{kBannerPicture.width * scale, kBannerPicture.height * scale};
    addPicture(
        scene, "desktop/banner.png",
        {(kDesignWidth - shown.width) / 2, (h - shown.height) / 2, shown.width, shown.height},
        {250, 200, 60, 255});
}

// The fill is cut, not squeezed, to the part loaded, so its rounded end keeps its shape.
void addLoadingBar(engine::Scene& scene, float progress) {
    addPicture(scene, "desktop/loading_card.png", kLoadingCard, {255, 250, 235, 230});
    addPicture(scene, "desktop/loading_frame.png", kLoadingFrame, {60, 60, 60, 220});
    const engine::Rect fill{125, 553, 390 * progress, 30};
    if (fill.size.width < 1) return;
    engine::Sprite* sprite = engine::Sprite::create("desktop/loading_fill.png",
                                                    {0, 0, fill.size.width, fill.size.height});
    if (!place(scene, sprite, fill)) addRect(scene, fill, {80, 170, 255, 255});
}

void addFullAd(engine::Scene& scene, const char* card, const engine::Color4B& backdrop) {
    addRect(scene, {0, 0, kDesignWidth, kDesignHeight}, backdrop);
    addPicture(scene, card, kAdCard, {255, 250, 235, 255});
}

void addShareSheet(engine::Scene& scene, const std::string& shared) {
    addRect(scene, {0, 0, kDesignWidth, kDesignHeight}, {0, 0, 0, 170});
    addPicture(scene, "desktop/share_frame.png", kShareFrame, kWhite);
    if (!place(scene, engine::Sprite::create(shared), kSharedPicture))
        addRect(scene, kSharedPicture, {80, 170, 255, 255});
    addText(scene, "Saved as " + shared, kSharedPath, kLineHeight);
}

void addLinkNotice(engine::Scene& scene, const std::string& url) {
    addRect(scene, {0, 0, kDesignWidth, kDesignHeight}, kDim);
    addPicture(scene, "desktop/notice_link.png", kLinkNotice, kWhite);
    addText(scene, url, kUnopenedLink, kLineHeight);
}

void addDialog(engine::Scene& scene, const char* panel, std::span<const AnswerLook> answers) {
    const int buttons = int(answers.size());
    addRect(scene, {0, 0, kDesignWidth, kDesignHeight}, kDim);
    addPicture(scene, panel, panelBox(buttons), kWhite);
    for (int i = 0; i < buttons; ++i)
        addPicture(scene, answers[i].picture, buttonBox(i), answers[i].plain);
}

} // namespace

Overlays::Overlays(DesktopHost& host, plugins::DesktopAds& ads,
                   plugins::DesktopRatingPrompt& rating)
    : host_(host), ads_(ads), rating_(rating), scene_(engine::Scene::create()) {
    scene_->retain();
}

Overlays::~Overlays() {
    scene_->release();
}

void Overlays::setRecorder(std::function<void(const std::string& line)> recorder) {
    recorder_ = std::move(recorder);
}

bool Overlays::modal() const {
    return !ads_.view().interstitial.empty() || host_.fullAdOpen() || rating_.isOpen() ||
           host_.exitDialogOpen() || !host_.sharedPicture().empty() ||
           !host_.unopenedLink().empty();
}

bool Overlays::closeSheet() {
    if (!ads_.view().interstitial.empty()) {
        ads_.closeInterstitial();
        return true;
    }
    if (host_.fullAdOpen()) {
        host_.closeFullAd();
        return true;
    }
    if (!host_.unopenedLink().empty()) {
        host_.closeLinkNotice();
        return true;
    }
    if (host_.sharedPicture().empty()) return false;
    host_.closeShareSheet();
    return true;
}

void Overlays::tap(engine::Vec2 at) {
    const auto record = [this](const char* line) {
        if (recorder_) recorder_(line);
    };
    if (closeSheet()) return;
    if (rating_.isOpen()) {
        const int button = buttonAt(at, 3);
        const plugins::RatingAnswer answers[] = {plugins::RatingAnswer::Rate,
                                                 plugins::RatingAnswer::Later,
                                                 plugins::RatingAnswer::Decline};
        const char* lines[] = {"review rate", "review later", "review decline"};
        if (button < 0) return;
        record(lines[button]);
        return rating_.choose(answers[button]);
    }
    if (host_.exitDialogOpen()) {
        const int button = buttonAt(at, 2);
        if (button == 0) host_.stay();
        if (button == 1) host_.leave();
    }
}

void Overlays::back() {
    if (closeSheet()) return;
    if (rating_.isOpen()) {
        if (recorder_) recorder_("review later");
        return rating_.choose(plugins::RatingAnswer::Later);
    }
    if (host_.exitDialogOpen()) host_.stay();
}

std::string Overlays::title() const {
    if (!ads_.view().interstitial.empty())
        return "Qorvash - ad \"" + ads_.view().interstitial + "\" (tap to close)";
    if (host_.fullAdOpen()) return "Qorvash - the host's own ad (tap to close)";
    if (!host_.unopenedLink().empty())
        return "Qorvash - could not open " + host_.unopenedLink() + " (tap to close)";
    if (!host_.sharedPicture().empty())
        return "Qorvash - shared " + host_.sharedPicture() + " (tap to close)";
    if (rating_.isOpen()) return "Qorvash - enjoying the game? Rate it! / Later / No thanks";
    if (host_.exitDialogOpen()) return "Qorvash - leave the game? Stay / Leave";
    return "Qorvash";
}

void Overlays::draw(engine::Renderer& renderer) {
    build();
    renderer.pushRenderTarget(renderer.getFrameTarget(), 0);
    scene_->visit(renderer, engine::AffineTransform::identity());
    renderer.popRenderTarget();
}

void Overlays::build() {
    scene_->removeAllChildren();
    const plugins::DesktopAdsView& ads = ads_.view();
    if (ads.banner == plugins::BannerState::Shown || host_.bannerShown()) addBanner(*scene_);
    if (const float progress = host_.loadingProgress(); progress >= 0)
        addLoadingBar(*scene_, progress);
    if (!ads.interstitial.empty())
        return addFullAd(*scene_, "desktop/ad_interstitial.png", {240, 120, 30, 255});
    if (host_.fullAdOpen()) return addFullAd(*scene_, "desktop/ad_host.png", {110, 70, 170, 255});
    if (!host_.unopenedLink().empty()) return addLinkNotice(*scene_, host_.unopenedLink());
    if (!host_.sharedPicture().empty()) return addShareSheet(*scene_, host_.sharedPicture());
    if (rating_.isOpen()) addDialog(*scene_, "desktop/panel_rating.png", kRatingLooks);
    if (host_.exitDialogOpen()) addDialog(*scene_, "desktop/panel_exit.png", kExitLooks);
}

} // namespace runner
