// The actions that take effect at once: showing, hiding, mirroring, leaving the parent and
// calling back into the game.
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override { return create(); }
    void update(float progress) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    void update(float progress) override;
};

// Mirrors the node's own picture left to right (nodes without a picture ignore it).
class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flipped);
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    FlipX* clone() const override { return create(flipped_); }
    void update(float progress) override;

  private:
    bool flipped_ = false;
};

// Takes the node out of its parent; with cleanup, its actions and callbacks stop as well.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float progress) override;

  private:
    bool cleanup_ = true;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    CallFunc* clone() const override { return create(function_); }
    void update(float progress) override;

  private:
    std::function<void()> function_;
};

} // namespace engine
