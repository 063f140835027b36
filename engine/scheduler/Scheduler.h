// Scheduler: timed callbacks per target, advanced by the Director once per frame.
// One-shot callbacks are keyed by name: a key scheduled again while pending is ignored, and
// once it has run the key is free again. Callbacks of a paused target do not advance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr uint32_t kRepeatForever = 4294967295u;

    Scheduler();
    ~Scheduler();

    // Runs `callback` once, `delay` seconds from now. Returns false if `key` is already pending.
    bool scheduleOnce(const void* target, const std::string& key, std::function<void()> callback,
                      float delay, bool paused);
    // Runs every `interval` seconds (0 = every frame) after a first `delay`; `repeat` counts
    // the runs after the first one (kRepeatForever = until unscheduled). The callback gets the
    // time since its previous run. Rescheduling a pending key changes its interval.
    void schedule(const void* target, const std::string& key, std::function<void(float)> callback,
                  float interval, uint32_t repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every running callback by `dt` seconds, running those that are due, in the
    // order they were scheduled. Callbacks scheduled during the update start counting next frame.
    void update(float dt);
    size_t count() const;

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Entry>> added_;
    std::vector<const void*> pausedTargets_;
    bool updating_ = false;
};

} // namespace engine
