// Director: the frame loop, the running scene and scene replacement.
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

// Keeps one running scene and advances it a frame at a time. A requested scene waits in next_ with
// its own reference until step() reaches setNextScene(), which either enters it directly or starts
// a transition that later reports back through finishTransition(). Both endings set sceneChanged_,
// so the same step can trim textures once the autorelease pool has drained. The first scene skips
// this wait: runWithScene() enters it at once.
void traceSceneAsked(Scene* scene) {
    if (!Trace::enabled()) return;
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    TraceEvent event("scene");
    event.add("name", scene->screenName())
        .add("transition", transition ? transition->kind() : "none");
    if (transition) event.add("duration", double(transition->getDuration()));
    Trace::emit(std::move(event));
}

// Ends a scene for good: stops it and drops its actions, callbacks and listeners.
void endScene(Scene* scene) {
    // The release comes last because it may free the scene; it gives back the reference taken when
    // the scene was handed to the Director.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}

} // namespace

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

Director* Director::getInstance() {
    // Never deleted, so the services it owns are not torn down by static destruction at exit.
    static Director* director = new Director();
    return director;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : designSize_;
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // Without a view only the y axis flips: at a design height of 320, y 20 becomes 300.
    if (!view_) return {viewPoint.x, getWinSize().height - viewPoint.y};
    return view_->viewToDesign(viewPoint);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("runWithScene: null scene ignored");
        return;
    }
    if (running_) {
        // The two functions test running_ in opposite ways, so handing over to each other cannot
        // loop.
        replaceScene(scene);
        return;
    }
    traceSceneAsked(scene);
    scene->retain();
    // Set before onEnter(), so code run while entering already finds this scene through
    // getRunningScene().
    running_ = scene;
    scene->onEnter();
    sceneStarted(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: null scene ignored");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    traceSceneAsked(scene);
    scene->retain();
    // The new scene is retained first, so asking twice for the same scene cannot free it here. The
    // last request before the swap wins.
    if (next_) next_->release();
    next_ = scene;
}

void Director::sceneStarted(Scene* scene) {
    if (Trace::enabled()) Trace::emit(TraceEvent("scene_running").add("name", scene->screenName()));
    playStateTrace_.reset();
    if (sceneStartedHandler_) sceneStartedHandler_(*scene);
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(running_) != nullptr;
}

void Director::setNextScene() {
    // Emptied first, so a scene requested while this one enters stays in next_ for the following
    // step.
    Scene* incoming = std::exchange(next_, nullptr);
    // This may come back through finishTransition() and change running_, so the outgoing scene is
    // read only afterwards.
    if (auto* current = dynamic_cast<TransitionScene*>(running_)) current->finishNow();
    Scene* outgoing = std::exchange(running_, incoming);
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming)) {
        transition->start(outgoing);
        // Released without endScene(), since the transition still works with the old scene;
        // start() has to come first because this may be the last reference held.
        outgoing->release();
        return;
    }
    endScene(outgoing);
    incoming->onEnter();
    sceneStarted(incoming);
    sceneChanged_ = true;
}

void Director::finishTransition(TransitionScene* transition, Scene* incoming) {
    // Ignores a repeated or late call: after the first one running_ is already the incoming scene.
    if (running_ != transition) return;
    incoming->retain();
    running_ = incoming;
    // Not released at once, because the transition is the caller and must outlive this call; the
    // pool drain ending the step lets it go.
    transition->autorelease();
    sceneStarted(incoming);
    sceneChanged_ = true;
}

void Director::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    if (Trace::enabled()) Trace::emit(TraceEvent("frame_loop").add("op", "stop"));
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    if (Trace::enabled()) Trace::emit(TraceEvent("frame_loop").add("op", "start"));
}

void Director::step(double dt) {
    totalTime_ += dt;
    if (!animating_) {
        // A stopped loop still adds to the total time but not to the frame count.
        Trace::setClock(totalTime_, frames_);
        return;
    }
    // A touch between frames may have changed the play state: traced at the frame it came after.
    playStateTrace_.observe(running_);
    ++frames_;
    Trace::setClock(totalTime_, frames_);
    MainThreadQueue::instance().drain();
    TextureCache::getInstance()->uploadSlice();
    // Swapping before the timers and actions gives the new scene its first update and drawing in
    // this same frame.
    if (next_) setNextScene();
    scheduler_->update(float(dt));
    actionManager_->update(float(dt));
    playStateTrace_.observe(running_);
    drawFrame();
    AutoreleasePool::instance().drain();
    // Once the old scene is freed, the pictures only it used may go.
    if (std::exchange(sceneChanged_, false)) TextureCache::getInstance()->trimToBudget();
}

void Director::drawFrame() {
    if (!renderer_ || !running_) return;
    if (view_) view_->makeCurrent();
    renderer_->beginFrame(getWinSize());
    running_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    if (view_) view_->swapBuffers();
}

void Director::detachView() {
    // Scenes go first so that they let go of their textures before the cache drops its own
    // references.
    reset();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::instance().drain();
    renderer_ = nullptr;
    view_ = nullptr;
}

void Director::reset() {
    // The waiting scene was never entered, so it is only released, not ended.
    if (next_) std::exchange(next_, nullptr)->release();
    if (running_) endScene(std::exchange(running_, nullptr));
    MainThreadQueue::instance().clear();
    AutoreleasePool::instance().drain();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    // Drained again for whatever clearing the services has put in the pool.
    AutoreleasePool::instance().drain();
    sceneStartedHandler_ = nullptr;
    playStateTrace_.reset();
    animating_ = true;
    totalTime_ = 0;
    frames_ = 0;
    interval_ = 1.0 / 60.0;
    designSize_ = Size();
    Trace::setClock(0, 0);
}

} // namespace engine
