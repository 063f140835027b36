// The headless engine fixture.
#include "tests/support/HeadlessFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TraceText.h"

#include <cmath>

using namespace engine;

HeadlessFixture::HeadlessFixture() = default;
HeadlessFixture::~HeadlessFixture() = default;

void HeadlessFixture::SetUp() {
    setLogEcho(false);
    FileUtils::getInstance()->setWritablePath(folder_.path());
    FileUtils::getInstance()->setSearchPaths({QORVASH_ASSETS_DIR});
    UserDefault::reset();
    AudioEngine::getInstance()->reset();
    AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
    Random::shared().seed(1);
    Director::getInstance()->reset();
    Trace::attach(&trace);
}

void HeadlessFixture::TearDown() {
    closeView();
    Director::getInstance()->reset();
    MainThreadQueue::instance().clear();
    Trace::detach(&trace);
    UserDefault::reset();
    setLogEcho(true);
}

void HeadlessFixture::openView(Size frameSize) {
    closeView();
    view_.reset(HeadlessView::create("test", frameSize));
    ASSERT_NE(view_, nullptr) << "no headless EGL view";
    view_->setDesignResolutionSize(640, 1136, ResolutionPolicy::ExactFit);
    renderer_ = Renderer::create(view_.get());
    ASSERT_NE(renderer_, nullptr);
    Director::getInstance()->setOpenGLView(view_.get());
    Director::getInstance()->setRenderer(renderer_.get());
}

void HeadlessFixture::closeView() {
    if (!view_) return;
    Director* director = Director::getInstance();
    director->reset();
    TextureCache::getInstance()->removeAllTextures();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
    renderer_.reset();
    view_.reset();
}

void HeadlessFixture::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->step();
}

void HeadlessFixture::advance(double seconds) {
    step(int(std::lround(seconds / Director::getInstance()->getAnimationInterval())));
}

Vec2 HeadlessFixture::toView(float x, float y) const {
    if (view_) return view_->designToView({x, y});
    return {x, Director::getInstance()->getWinSize().height - y};
}

void HeadlessFixture::send(TouchHandler handler, float x, float y, int id) {
    const Vec2 p = toView(x, y);
    (input_.*handler)(1, &id, &p.x, &p.y);
}

void HeadlessFixture::touchDown(float x, float y, int id) {
    send(&TouchInput::handleTouchesBegin, x, y, id);
}
void HeadlessFixture::touchMove(float x, float y, int id) {
    send(&TouchInput::handleTouchesMove, x, y, id);
}
void HeadlessFixture::touchUp(float x, float y, int id) {
    send(&TouchInput::handleTouchesEnd, x, y, id);
}
void HeadlessFixture::touchCancel(float x, float y, int id) {
    send(&TouchInput::handleTouchesCancel, x, y, id);
}

void HeadlessFixture::tap(float x, float y) {
    touchDown(x, y);
    step();
    touchUp(x, y);
}

void HeadlessFixture::twoFingerTap(Vec2 first, Vec2 second) {
    const int ids[] = {1, 2};
    const Vec2 a = toView(first.x, first.y);
    const Vec2 b = toView(second.x, second.y);
    const float xs[] = {a.x, b.x};
    const float ys[] = {a.y, b.y};
    input_.handleTouchesBegin(2, ids, xs, ys);
    step();
    input_.handleTouchesEnd(2, ids, xs, ys);
}

void HeadlessFixture::drag(Vec2 from, Vec2 to, double seconds) {
    touchDown(from.x, from.y);
    const int frames = std::max(1, int(std::lround(seconds * 60)));
    for (int i = 1; i <= frames; ++i) {
        step();
        const Vec2 p = from + (to - from) * (float(i) / float(frames));
        touchMove(p.x, p.y);
    }
}

void HeadlessFixture::pressKey(int keyCode) {
    input_.handleKey(keyCode, true);
    input_.handleKey(keyCode, false);
}

bool HeadlessFixture::writeShot(const std::string& path) {
    if (!renderer_) return false;
    const std::vector<uint8_t> png = readPixels(renderer_->getFrameTarget()).encodePng();
    return !png.empty() && FileUtils::getInstance()->writeFileAtomically(path, png);
}

RecordingAudioBackend* HeadlessFixture::audio() const {
    return dynamic_cast<RecordingAudioBackend*>(AudioEngine::getInstance()->getBackend());
}

std::vector<std::string> HeadlessFixture::logLines() const {
    return logTexts(trace);
}
