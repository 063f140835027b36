// Actions made of actions: one after another (Sequence), side by side (Spawn), a number of
// times (Repeat) and for ever (RepeatForever). Time left over when one part ends in the
// middle of a frame goes to the next part, so a chain ends exactly when the sum of its
// durations says; instant parts run on the frame the part before them ends.
#pragma once

#include "engine/actions/Action.h"

#include <cstdint>
#include <vector>

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Null parts are left out with a log line.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions> static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    struct Part {
        FiniteTimeAction* action = nullptr;
        // Seconds from the start of the sequence.
        double start = 0;
        double end = 0;
    };

    std::vector<Part> parts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Starts all parts together; it lasts as long as its longest part.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions> static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, uint32_t times);
    Repeat(FiniteTimeAction* action, uint32_t times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    FiniteTimeAction* inner_ = nullptr;
    uint32_t times_ = 0;
    uint32_t loopsDone_ = 0;
};

// Never done: runs until it is stopped. An inner action of no duration runs once a frame.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

  private:
    // Finishes the running loop and starts the next; false if that stopped this action.
    bool nextLoop();

    FiniteTimeAction* inner_ = nullptr;
    // Time into the running loop.
    double elapsed_ = 0;
};

} // namespace engine
