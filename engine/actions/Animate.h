// Frame animation: an Animation is a list of picture names shown one after the other for
// the same delay each; Animate plays it on a sprite, changing its picture by file name.
// Under RepeatForever it loops.
#pragma once

#include "engine/actions/Action.h"

#include <string>
#include <vector>

namespace engine {

class Animation : public Ref {
  public:
    static Animation* create(const std::vector<std::string>& frames = {}, float delayPerUnit = 0);

    void addSpriteFrameWithFile(const std::string& fileName) { frames_.push_back(fileName); }
    const std::vector<std::string>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * float(frames_.size()); }

    Animation(std::vector<std::string> frames, float delay)
        : frames_(std::move(frames)), delay_(delay) {}

  private:
    std::vector<std::string> frames_;
    float delay_ = 0;
};

class Animate : public ActionInterval {
  public:
    // The animation's frames and delay as they are now; later changes to it do not apply.
    static Animate* create(Animation* animation);
    Animate(std::vector<std::string> frames, float delay);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    std::vector<std::string> frames_;
    float delay_ = 0;
    // The frame last shown; none yet at the start of each run.
    size_t shown_ = SIZE_MAX;
};

} // namespace engine
