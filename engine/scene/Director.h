// Director: owns the running scene, the frame loop and the per-frame services (scheduler,
// actions, events, renderer). `step()` runs one frame: main-thread queue, timers, actions,
// then drawing, then the autorelease pool. Every frame advances exactly the animation
// interval, headless, in the window and on the page alike (the window's loop only paces
// frames to the wall clock), so the game's time is its frames.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/PlayState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
  public:
    static Director* getInstance();

    // The view the frame is drawn into; the Director does not own it.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The renderer is made for the view's GL context; null draws nothing (logic-only tests).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // The frame the game lays its scenes out in, given by the game at launch; it stands for the
    // view's design resolution while there is no view.
    void setDesignSize(Size size) { designSize_ = size; }
    // The design frame's size: the view's design resolution (the view size without one), or
    // the design size while there is no view.
    Size getWinSize() const;
    // Window pixels (origin top-left) to the design frame (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const;

    void runWithScene(Scene* scene);
    // A TransitionScene is run as the scene in between until it finishes.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // True while a transition is between two scenes; touches are not delivered then.
    bool isInTransition() const;
    // Called each time a scene becomes the running one (after its transition, if any), before
    // its first frame is drawn; reset() forgets it.
    void setSceneStartedHandler(std::function<void(Scene&)> handler) {
        sceneStartedHandler_ = std::move(handler);
    }

    // A stopped loop runs no timers, actions or drawing.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One frame of `interval` seconds (virtual time).
    void step() { step(interval_); }
    void step(double dt);
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return frames_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Called by the transition when it has ended: the new scene becomes the running one.
    void finishTransition(TransitionScene* transition, Scene* incoming);
    // Ends the running scene and every service's state and forgets the design size (tests,
    // the end of a run).
    void reset();
    // reset(), then every texture dropped and the renderer and view let go, while the view's
    // context still exists: how every run closes its view.
    void detachView();
    // Draws the running scene as it is now, outside a step: a headless frame asked for.
    void drawFrame();

  private:
    Director();
    ~Director();
    void setNextScene();
    void sceneStarted(Scene* scene);

    GLView* view_ = nullptr;
    Size designSize_;
    Renderer* renderer_ = nullptr;
    double interval_ = 1.0 / 60.0;
    float contentScale_ = 1.0f;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool animating_ = true;
    bool sceneChanged_ = false;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::function<void(Scene&)> sceneStartedHandler_;
    PlayStateTrace playStateTrace_;
};

} // namespace engine
