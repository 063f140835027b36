// The actions that change a node over a duration: moves, jumps, scales, rotations, fades,
// blinking and plain waiting. Each takes its starting state from the node when it starts.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace engine {

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), to_(position) {}
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 to_;
    Vec2 from_;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 offset);
    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), offset_(offset) {}
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 offset_;
    Vec2 from_;
};

// Hops `jumps` times along the straight line to `position`, each hop a parabola that rises
// `height` above the line at its middle.
class JumpTo : public ActionInterval {
  public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 to_;
    Vec2 from_;
    float height_ = 0;
    int jumps_ = 1;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), toX_(scaleX), toY_(scaleY) {}
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    float toX_ = 1, toY_ = 1;
    float fromX_ = 1, fromY_ = 1;
};

// Turns the shorter way round to `degrees` (clockwise) and ends exactly on it.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    float to_ = 0;
    float from_ = 0;
    float turn_ = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

// Hidden for the first half and shown for the second half of each of `times` equal slices;
// when it ends or is stopped, the node's visibility is what it was before.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int times);
    Blink(float duration, int times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    int times_ = 1;
    bool wasVisible_ = true;
};

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    DelayTime* clone() const override;
};

} // namespace engine
