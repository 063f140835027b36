// Work handed to the main thread from any other thread; the Director drains it at the start
// of each frame, in the order it was posted.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    static MainThreadQueue& instance();
    void post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted meanwhile wait for the next drain.
    void drain();
    size_t pending() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
