// Scheduler: timed callbacks per target, advanced by the Director once per frame.
// One-shot callbacks are keyed by name: a key scheduled again while pending is ignored, and
// once it has run the key is free again. Callbacks of a paused target do not advance.
// Targets are plain addresses the scheduler never dereferences; a target must be unscheduled
// (unscheduleAllForTarget) before it is destroyed, which Node does as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
  public:
    static constexpr uint32_t kRepeatForever = 4294967295u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` once, `delay` seconds from now. Returns false if `key` is already pending.
    // `paused` marks the target paused (a node that is not running yet).
    bool scheduleOnce(const void* target, const std::string& key, std::function<void()> callback,
                      float delay, bool paused);
    // Runs every `interval` seconds (0 = every frame); the first run comes after `delay`, or
    // after one interval when there is no delay. `repeat` counts the runs after the first one
    // (kRepeatForever = until unscheduled). The callback gets the time since its previous run
    // (since it was scheduled, for the first). Rescheduling a pending key changes its interval.
    void schedule(const void* target, const std::string& key, std::function<void(float)> callback,
                  float interval, uint32_t repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    // Drops every callback of the target and forgets the target, its paused mark included.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;
    // A paused target's callbacks keep their progress and do not advance; callbacks scheduled
    // on it later start paused too.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every running callback by `dt` seconds, running those that are due, in the
    // order they were scheduled. Callbacks scheduled during the update start counting next
    // frame; unscheduling anything (the running callback included) during it is safe.
    void update(float dt);
    // Pending callbacks.
    size_t count() const;

  private:
    struct Entry;
    Entry* find(const void* target, const std::string& key);
    const Entry* find(const void* target, const std::string& key) const;
    void add(Entry entry);
    void runIfDue(Entry& entry, float dt);
    void removeDead();

    std::vector<Entry> entries_;
    // Scheduled during an update; joins entries_ when it ends.
    std::vector<Entry> added_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
    bool hasDead_ = false;
};

} // namespace engine
