// Driving a headless run.
#include "engine/platform/headless/HeadlessDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

// Every Director step goes through frame(), which asks the stop predicate, sets the renderer's
// draw flag for that one frame and calls the observer on both sides; step, wait, tap, drag and the
// waits are built on it. The draw flag lives on the renderer and outlasts a call, so each method
// here that changes it leaves it at the value drawing_ calls for. Shots read pixels back and dumps
// read scene nodes; both end in an atomic write and a trace event.
std::vector<uint8_t> opaquePng(const Image& frame) {
    std::vector<uint8_t> rgba = frame.pixels();
    // The screen is opaque, whatever blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return Image(frame.width(), frame.height(), std::move(rgba)).encodePng();
}

// With "ui/btn*" the first 6 characters are compared, so "ui/btn_ok" matches and the shorter "ui"
// does not. A lone "*" matches every texture, and an empty picture only an empty texture name.
bool matches(const std::string& texture, const std::string& picture) {
    if (picture.empty() || picture.back() != '*') return texture == picture;
    return texture.compare(0, picture.size() - 1, picture, 0, picture.size() - 1) == 0;
}

// The output folder is made when the first file goes into it.
bool makeFolderFor(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder itself is checked, since create_directories also answers false when the folder
    // was already there.
    if (std::filesystem::is_directory(folder, error)) return true;
    log("cannot make the folder of %s", path.c_str());
    return false;
}

// The whole surface as the screen shows it: the frame and, around a letterboxed one, its bars.
RenderTarget screen(const Renderer& renderer) {
    RenderTarget target = renderer.getFrameTarget();
    const GLView* view = Director::getInstance()->getOpenGLView();
    // Before the first frame the target is empty, and so is the screen.
    if (!view || target.pixelWidth <= 0 || view->getDrawableSize().width <= 0 ||
        view->getDrawableSize().height <= 0)
        return target;
    // Only the size and origin are widened: a 1280x720 frame in a 1280x800 drawable becomes a
    // 1280x800 target at 0,0.
    target.pixelWidth = int(view->getDrawableSize().width);
    target.pixelHeight = int(view->getDrawableSize().height);
    target.originX = target.originY = 0;
    return target;
}

// A written shot or dump is part of the run: a report shows it, a comparison reads it.
bool traceWritten(const char* ev, const std::string& path, bool ok) {
    if (Trace::enabled()) Trace::emit(TraceEvent(ev).add("file", path).add("ok", ok));
    return ok;
}

} // namespace

void HeadlessDriver::setDrawing(Drawing drawing) {
    drawing_ = drawing;
    // With no renderer open the mode is only remembered; frame() applies it to one that opens
    // later.
    if (Renderer* renderer = run_.renderer())
        renderer->setDrawEveryFrame(drawing != Drawing::OnDemand);
}

void HeadlessDriver::step(int frames) {
    // Of three frames only i = 2 counts as the last; a count of zero or less runs nothing.
    for (int i = 0; i < frames; ++i)
        frame(i == frames - 1);
}

void HeadlessDriver::frame(bool last) {
    // Asked before each frame, so callers' loops still count to their end but time stands still
    // and the observer is not called.
    if (stopWhen_ && stopWhen_()) return;
    Renderer* renderer = run_.renderer();
    // A step of 60 frames in LastOfEachStep mode raises the flag for the 60th alone.
    if (renderer) renderer->setDrawEveryFrame(drawing_ == Drawing::LastOfEachStep && last);
    if (observer_) observer_(false);
    Director::getInstance()->step();
    if (observer_) observer_(true);
    if (renderer) renderer->setDrawEveryFrame(drawing_ != Drawing::OnDemand);
}

void HeadlessDriver::wait(double seconds) {
    step(framesFor(seconds));
}

int HeadlessDriver::framesFor(double seconds) {
    // At 1/60 s a frame, 0.5 s gives 30 frames, 0.02 s gives 1 and 0.005 s gives 0.
    return int(std::lround(seconds / Director::getInstance()->getAnimationInterval()));
}

void HeadlessDriver::touch(TouchPhase phase, const std::vector<Finger>& fingers) {
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (const Finger& finger : fingers) {
        // The input takes window pixels in three parallel arrays, so index i must mean the same
        // finger in each.
        const Vec2 p = toView(finger.at);
        ids.push_back(finger.id);
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const int n = int(fingers.size());
    if (phase == TouchPhase::Began) input_.handleTouchesBegin(n, ids.data(), xs.data(), ys.data());
    if (phase == TouchPhase::Moved) input_.handleTouchesMove(n, ids.data(), xs.data(), ys.data());
    if (phase == TouchPhase::Ended) input_.handleTouchesEnd(n, ids.data(), xs.data(), ys.data());
    if (phase == TouchPhase::Cancelled)
        input_.handleTouchesCancel(n, ids.data(), xs.data(), ys.data());
}

void HeadlessDriver::tap(Vec2 at) {
    touch(TouchPhase::Began, at);
    // The frame in between lets the game run with the finger down; whatever the release sets off
    // in a frame needs a further step.
    step();
    touch(TouchPhase::Ended, at);
}

void HeadlessDriver::drag(Vec2 from, Vec2 to, double seconds) {
    touch(TouchPhase::Began, from);
    // At least one frame, so that a drag of 0 seconds still reaches `to`.
    const int frames = std::max(1, framesFor(seconds));
    for (int i = 1; i <= frames; ++i) {
        frame(i == frames);
        // Over 4 frames from x 0 to 100 the moves land on 25, 50, 75 and 100. Each is sent after
        // its frame, so the last one is first stepped by the caller's next frame.
        touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(frames)));
    }
}

void HeadlessDriver::key(int keyCode) {
    input_.handleKey(keyCode, true);
    input_.handleKey(keyCode, false);
}

bool HeadlessDriver::shot(const std::string& file) {
    const std::string path = outputPath(file);
    Renderer* renderer = run_.renderer();
    if (!renderer) {
        log("shot: no renderer, %s not written", path.c_str());
        return false;
    }
    // Both the drawing and the read-back below work on whichever GL context is current.
    run_.view()->makeCurrent();
    // On demand the steps ran with the flag down, so the frame is drawn here. This bypasses
    // frame(): neither the observer nor the stop predicate is called.
    if (drawing_ == Drawing::OnDemand) {
        renderer->setDrawEveryFrame(true);
        Director::getInstance()->drawFrame();
        renderer->setDrawEveryFrame(false);
    }
    const Image frame = readPixels(screen(*renderer));
    if (frame.empty()) {
        log("shot: no frame drawn yet, %s not written", path.c_str());
        return false;
    }
    const std::vector<uint8_t> png = opaquePng(frame);
    // The order of the tests matters: no folder is made for a frame that could not be encoded, and
    // nothing is written without its folder.
    return traceWritten("shot", path,
                        !png.empty() && makeFolderFor(path) &&
                            FileUtils::getInstance()->writeFileAtomically(path, png));
}

bool HeadlessDriver::dump(const std::string& file) const {
    // Works from scene nodes, not pixels, so it needs no renderer.
    const SceneInfo scene = describeScene(Director::getInstance()->getRunningScene());
    const std::string path = outputPath(file);
    return traceWritten("dump", path,
                        makeFolderFor(path) &&
                            FileUtils::getInstance()->writeFileAtomically(path, sceneJson(scene)));
}

std::string HeadlessDriver::runningScene() const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->screenName() : "";
}

// Each frame may be the last, which is known only after it: the one it ends on is drawn then.
bool HeadlessDriver::waitUntil(const std::function<bool()>& holds, double seconds) {
    const double interval = Director::getInstance()->getAnimationInterval();
    bool stepped = false;
    bool held = holds();
    // Time is counted in frame intervals, not by a clock, so the loop ends even when the stop
    // predicate keeps frames from running. At 0.02 s a frame, 0.045 s allows three frames, where
    // framesFor would give two.
    for (double waited = 0; !held && waited < seconds; waited += interval) {
        frame(false);
        stepped = true;
        held = holds();
    }
    // The frames above were stepped as not the last, so none was drawn for the LastOfEachStep
    // mode. When the condition held at once, no frame ran and the earlier picture still stands.
    if (stepped) drawLast();
    return held;
}

void HeadlessDriver::drawLast() {
    Renderer* renderer = run_.renderer();
    if (drawing_ != Drawing::LastOfEachStep || !renderer) return;
    // Left raised, as this mode has it between steps.
    renderer->setDrawEveryFrame(true);
    Director::getInstance()->drawFrame();
}

bool HeadlessDriver::waitForScene(const std::string& name, double seconds) {
    const Director* director = Director::getInstance();
    const bool settled =
        waitUntil([&] { return runningScene() == name && !director->isInTransition(); }, seconds);
    // When time runs out in mid-transition, the scene still counts as reached if it is the running
    // one.
    return settled || runningScene() == name;
}

std::optional<PlayState> HeadlessDriver::playState() const {
    return playStateOf(Director::getInstance()->getRunningScene());
}

bool HeadlessDriver::waitForPlay(const std::string& state, double seconds, bool touch) {
    return waitUntil(
        [&] {
            const std::optional<PlayState> play = playState();
            // The gate matters only when asked for: with `touch` false, open and closed both pass.
            return play && play->state == state && (play->touch || !touch);
        },
        seconds);
}

bool HeadlessDriver::waitForTouch(double seconds) {
    return waitUntil(
        [&] {
            const std::optional<PlayState> play = playState();
            return play && play->touch;
        },
        seconds);
}

std::optional<NodeInfo> HeadlessDriver::find(const std::string& picture,
                                             std::optional<Rect> area) const {
    const Rect inside = area.value_or(Rect({0, 0}, Director::getInstance()->getWinSize()));
    const SceneInfo scene = describeScene(Director::getInstance()->getRunningScene());
    std::optional<NodeInfo> found;
    // The last one drawn is the front-most.
    for (const NodeInfo& node : scene.nodes) {
        // The middle decides, so a node partly outside the area is still found while its centre is
        // inside.
        const Vec2 middle{node.box.midX(), node.box.midY()};
        if (node.shown && !node.box.empty() && matches(node.texture, picture) &&
            inside.containsPoint(middle))
            found = node;
    }
    return found;
}

Vec2 HeadlessDriver::toView(Vec2 design) const {
    if (const HeadlessView* view = run_.view()) return view->designToView(design);
    // With no view there is no scale to apply and only y is flipped: at a design height of 640, y
    // 100 becomes 540.
    return {design.x, Director::getInstance()->getWinSize().height - design.y};
}

std::string HeadlessDriver::outputPath(const std::string& file) const {
    // With the folder "out", "a.png" becomes "out/a.png", while "/tmp/a.png" stays as it is.
    if (file.empty() || file[0] == '/' || outputFolder_.empty()) return file;
    return outputFolder_ + "/" + file;
}

} // namespace engine
