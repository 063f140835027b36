// The locked queue of main-thread work.
#include "engine/core/MainThreadQueue.h"

namespace engine {

// Collects callables under one mutex and runs them in posting order, on whichever thread calls
// drain.
MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers the swap alone, so a running task can call post without blocking on a
        // mutex its own thread holds.
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks)
        task();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
}

} // namespace engine
