// Hands a plug-in's listener callbacks to the main thread. A callback still queued when its
// plug-in is destroyed is dropped instead of reaching a plug-in that has gone.
#pragma once

#include "engine/core/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace plugins {

class MainThreadPoster {
  public:
    // Any thread may post; the plug-in is destroyed on the main thread, where the tasks run.
    void post(std::function<void()> task) const {
        std::weak_ptr<int> owner = alive_;
        engine::MainThreadQueue::instance().post([owner, task = std::move(task)] {
            if (owner.lock()) task();
        });
    }

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace plugins
