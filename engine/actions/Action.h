// Actions: changes to a node spread over time, stepped by the ActionManager once per frame.
// An action runs on one target at a time; `clone` gives a fresh copy for another node.
// Time is linear: an interval action's progress is its elapsed time over its duration, and
// the first frame's step already counts, so a 0.5 s action started before frame 1 ends on
// frame 30 at 60 frames per second.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scheduler/VirtualTime.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // A copy that has not started, owned by the autorelease pool.
    virtual Action* clone() const = 0;
    // Called as the action starts running on `target`, by the ActionManager or a parent action.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances the action by `dt` seconds of running time.
    virtual void step(float dt) = 0;
    // Puts the target in the state at `progress`, 0 at the start and 1 at the end.
    virtual void update(float progress) { (void)progress; }
    virtual bool isDone() const = 0;
    // Ends the action, finished or not; it then has no target. Calling it twice is harmless.
    virtual void stop() { target_ = nullptr; }

    // The node the action runs on, null when it is not running.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;

    Node* target_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

// An action with a known length, which sequences, spawns and repeats can be built from.
class FiniteTimeAction : public Action {
  public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return duration_; }

  protected:
    explicit FiniteTimeAction(float duration);

    float duration_ = 0;
};

// Takes effect at once, on its first step (or when its sequence reaches it).
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  protected:
    ActionInstant() : FiniteTimeAction(0) {}

  private:
    bool done_ = false;
};

// Runs over its duration; a zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
  public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

  private:
    double elapsed_ = 0;
    bool stepped_ = false;
};

// The progress of `time` seconds into a part lasting `duration`: exactly 1 once reached.
inline float progressOf(double time, double duration) {
    if (timeReached(time, duration)) return 1;
    return time > 0 ? float(time / duration) : 0.0f;
}

} // namespace engine
