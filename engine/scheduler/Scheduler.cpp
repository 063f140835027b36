// Scheduler: per-target timers counted in virtual time, one list in order of scheduling.
// Entries are only marked dead while an update runs and swept once it ends, so callbacks may
// unschedule anything, themselves included, without invalidating the loop.
#include "engine/scheduler/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/scheduler/VirtualTime.h"

#include <algorithm>

namespace engine {

// Keeps callbacks keyed by target and name, each entry with its own clock, and runs those that are
// due when update is called. During an update, new entries wait in added_ and removed ones are
// only marked; afterwards the marked ones are swept and the waiting ones join entries_, so a new
// entry first gains time in the next update. hasDead_ records that a sweep is needed. Pausing
// belongs to the target: pausedTargets_ holds it, and each entry carries a copy for the loop to
// test.
struct Scheduler::Entry {
    const void* target = nullptr;
    std::string key;
    std::function<void()> once;
    std::function<void(float)> repeating;
    // Time this entry has run unpaused since it was scheduled, and its next due time on
    // that clock; due times advance by whole intervals so repeats do not drift.
    double elapsed = 0;
    double due = 0;
    // The value of `elapsed` at the last run, from which a repeating callback's time argument is
    // measured.
    double lastRun = 0;
    double interval = 0;
    // Runs still to come after the next one, so 0 means the next is the last; a repeat of 2 gives
    // three runs.
    uint32_t runsLeft = 0;
    // True until the first run of a delayed repeat; meanwhile a new interval leaves the due time
    // alone.
    bool waitingForDelay = false;
    bool paused = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) {
    // Searches the waiting list too, so a key scheduled earlier in the same update counts as
    // pending.
    for (auto* list : {&entries_, &added_})
        for (Entry& entry : *list)
            if (!entry.dead && entry.target == target && entry.key == key) return &entry;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::add(Entry entry) {
    // An entry asked for unpaused still starts paused when its target is, and recording the target
    // here lets resumeTarget release the entry later.
    if (entry.paused) pausedTargets_.insert(entry.target);
    entry.paused = isTargetPaused(entry.target);
    (updating_ ? added_ : entries_).push_back(std::move(entry));
}

bool Scheduler::scheduleOnce(const void* target, const std::string& key,
                             std::function<void()> callback, float delay, bool paused) {
    if (!callback) {
        log("scheduleOnce: empty callback for key \"%s\" ignored", key.c_str());
        return false;
    }
    // The pending entry keeps its callback and delay; false tells the caller that nothing was
    // added.
    if (find(target, key)) return false;
    Entry entry;
    entry.target = target;
    entry.key = key;
    entry.once = std::move(callback);
    entry.due = std::max(0.0f, delay);
    entry.paused = paused;
    add(std::move(entry));
    return true;
}

void Scheduler::schedule(const void* target, const std::string& key,
                         std::function<void(float)> callback, float interval, uint32_t repeat,
                         float delay, bool paused) {
    if (!callback) {
        log("schedule: empty callback for key \"%s\" ignored", key.c_str());
        return;
    }
    const double step = std::max(0.0f, interval);
    if (Entry* pending = find(target, key)) {
        if (!pending->repeating) {
            log("schedule: key \"%s\" is pending as a one-shot callback; ignored", key.c_str());
            return;
        }
        // Only the interval of a pending repeat changes; the new callback, repeat count and delay
        // are dropped. With a last run at 2.0 and a new interval of 0.5, the next falls due at
        // 2.5.
        pending->interval = step;
        if (!pending->waitingForDelay) pending->due = pending->lastRun + step;
        return;
    }
    Entry entry;
    entry.target = target;
    entry.key = key;
    entry.repeating = std::move(callback);
    entry.interval = step;
    entry.runsLeft = repeat;
    entry.waitingForDelay = delay > 0;
    // Without a delay the first run comes after one interval. With delay 2 and interval 0.5, runs
    // fall due at 2, 2.5, 3 and so on.
    entry.due = delay > 0 ? double(delay) : step;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    Entry* entry = find(target, key);
    if (!entry) return;
    entry->dead = true;
    hasDead_ = true;
    if (!updating_) removeDead();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // Forgets the pause as well, so callbacks scheduled later for this target do not start paused
    // because of it.
    pausedTargets_.erase(target);
    for (auto* list : {&entries_, &added_})
        for (Entry& entry : *list)
            if (entry.target == target) entry.dead = hasDead_ = true;
    if (!updating_) removeDead();
}

void Scheduler::unscheduleAll() {
    pausedTargets_.clear();
    for (auto* list : {&entries_, &added_})
        for (Entry& entry : *list)
            entry.dead = hasDead_ = true;
    if (!updating_) removeDead();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
    for (auto* list : {&entries_, &added_})
        for (Entry& entry : *list)
            if (entry.target == target) entry.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (pausedTargets_.erase(target) == 0) return;
    for (auto* list : {&entries_, &added_})
        for (Entry& entry : *list)
            if (entry.target == target) entry.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update(float dt) {
    if (updating_) {
        log("Scheduler::update: called from one of its own callbacks; ignored");
        return;
    }
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i)
        runIfDue(entries_[i], dt);
    updating_ = false;
    removeDead();
    // removeDead sweeps entries_ alone, so entries unscheduled while still waiting are dropped
    // here.
    for (Entry& entry : added_)
        if (!entry.dead) entries_.push_back(std::move(entry));
    added_.clear();
}

// Marks the entry before calling it, so the callback sees its own key free (a one-shot) or
// its next run already set (a repeat), and may reschedule or unschedule freely.
void Scheduler::runIfDue(Entry& entry, float dt) {
    // A paused entry's clock stands still, so it resumes with the same time left to wait.
    if (entry.dead || entry.paused) return;
    entry.elapsed += dt;
    if (!timeReached(entry.elapsed, entry.due)) return;
    if (entry.once) {
        entry.dead = hasDead_ = true;
        // The sweep waits until the update ends, so the callable is not destroyed while it runs,
        // even if it unschedules itself.
        entry.once();
        return;
    }
    // Time since this entry's previous run, not the frame's dt; the first run reports the whole
    // wait.
    const float sinceLast = float(entry.elapsed - entry.lastRun);
    entry.lastRun = entry.elapsed;
    // An entry runs at most once per update. With interval 0.1 and a step of 0.35, it runs once
    // and is next due at 0.2, so it catches up over later updates. An interval of 0 leaves the due
    // time as it is, already reached.
    entry.due += entry.interval;
    entry.waitingForDelay = false;
    if (entry.runsLeft == 0)
        entry.dead = hasDead_ = true;
    else if (entry.runsLeft != kRepeatForever)
        --entry.runsLeft;
    entry.repeating(sinceLast);
}

void Scheduler::removeDead() {
    if (!hasDead_) return;
    hasDead_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
        entries_.end());
}

size_t Scheduler::count() const {
    size_t n = 0;
    // Counts waiting entries and leaves out marked ones, so the result is also right during an
    // update.
    for (const auto* list : {&entries_, &added_})
        n += size_t(
            std::count_if(list->begin(), list->end(), [](const Entry& e) { return !e.dead; }));
    return n;
}

} // namespace engine
