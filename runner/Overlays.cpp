// The desktop overlays. Plain coloured boxes (the window title says what they are): green
// answers yes, red no, grey later.
#include "runner/Overlays.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "plugins/DesktopAds.h"
#include "plugins/DesktopRatingPrompt.h"
#include "runner/DesktopHost.h"

#include <algorithm>

namespace runner {
namespace {

constexpr float kWidth = 640, kHeight = 1136;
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

// The room below the running scene once it is squeezed for a banner.
float bannerHeight() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return kMinBanner;
    const engine::Size size = scene->getContentSize();
    const engine::Rect box =
        scene->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    return std::max(kMinBanner, box.minY());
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
           host_.exitDialogOpen() || !host_.sharedPicture().empty();
}

void Overlays::tap(engine::Vec2 at) {
    const auto record = [this](const char* line) {
        if (recorder_) recorder_(line);
    };
    if (!ads_.view().interstitial.empty()) return ads_.closeInterstitial();
    if (host_.fullAdOpen()) return host_.closeFullAd();
    if (!host_.sharedPicture().empty()) return host_.closeShareSheet();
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

std::string Overlays::title() const {
    if (!ads_.view().interstitial.empty())
        return "Qorvash - ad \"" + ads_.view().interstitial + "\" (tap to close)";
    if (host_.fullAdOpen()) return "Qorvash - the host's own ad (tap to close)";
    if (!host_.sharedPicture().empty())
        return "Qorvash - shared " + host_.sharedPicture() + " (tap to close)";
    if (rating_.isOpen()) return "Qorvash - rate this game? green: rate, grey: later, red: no";
    if (host_.exitDialogOpen()) return "Qorvash - leave the game? green: stay, red: leave";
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
    if (ads.banner == plugins::BannerState::Shown || host_.bannerShown()) {
        const float h = bannerHeight();
        addRect({0, 0, kWidth, h}, 30, 60, 120);
        addRect({20, h * 0.2f, kWidth - 40, h * 0.6f}, 250, 200, 60);
    }
    if (const float progress = host_.loadingProgress(); progress >= 0) {
        addRect({120, 548, 400, 40}, 60, 60, 60, 220);
        addRect({125, 553, 390 * progress, 30}, 80, 170, 255);
    }
    if (!ads.interstitial.empty() || host_.fullAdOpen()) {
        addRect({0, 0, kWidth, kHeight}, 240, 120, 30);
        addRect({60, 300, kWidth - 120, 536}, 255, 250, 235);
        return;
    }
    if (!host_.sharedPicture().empty()) {
        addRect({0, 0, kWidth, kHeight}, 0, 0, 0, 170);
        addRect({150, 330, 340, 520}, 255, 255, 255);
        if (engine::Sprite* picture = engine::Sprite::create(host_.sharedPicture())) {
            picture->setPosition(320, 590);
            picture->setScale(300 / kWidth, 480 / kHeight);
            scene_->addChild(picture);
        }
        addRect({150, 350, 340, 60}, 80, 170, 255);
        return;
    }
    if (rating_.isOpen()) addDialog(3);
    if (host_.exitDialogOpen()) addDialog(2);
}

void Overlays::addRect(const engine::Rect& box, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // A zero size would mean the whole frame to LayerColor.
    if (box.empty()) return;
    engine::LayerColor* rect =
        engine::LayerColor::create({r, g, b, a}, box.size.width, box.size.height);
    if (!rect) return;
    rect->setPosition(box.origin);
    scene_->addChild(rect);
}

// Rating: rate (green), later (grey), no (red). Exit: stay (green), leave (red).
void Overlays::addDialog(int buttons) {
    addRect({0, 0, kWidth, kHeight}, 0, 0, 0, 160);
    addRect({100, 640 - 120 * float(buttons) + 40, 440, 120 * float(buttons) + 60}, 255, 255, 255);
    const uint8_t colours[3][3] = {{70, 190, 90}, {150, 150, 150}, {220, 70, 60}};
    for (int i = 0; i < buttons; ++i) {
        const uint8_t* c = colours[buttons == 2 && i == 1 ? 2 : i];
        addRect(buttonBox(i), c[0], c[1], c[2]);
    }
}

} // namespace runner
