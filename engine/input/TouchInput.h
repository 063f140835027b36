// TouchInput: where the platform views (and tests) hand in raw touches and keys. It keeps one
// Touch per finger id from its beginning to its end, so listeners see start and previous
// locations, and passes each event to the Director's EventDispatcher. Points are view pixels,
// origin top-left.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Event.h"

#include <cstddef>
#include <vector>

namespace engine {

class Touch;

class TouchInput {
  public:
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    void handleKey(int keyCode, bool pressed);

    // Fingers down now, in the order they went down.
    size_t activeTouchCount() const { return active_.size(); }

  private:
    std::vector<RefPtr<Touch>>::iterator findActive(int id);
    bool validate(const char* what, int count, const int ids[], const float xs[],
                  const float ys[]) const;
    // Moves the known touches among `ids` and returns them in the order they went down.
    std::vector<RefPtr<Touch>> update(const char* what, int count, const int ids[],
                                      const float xs[], const float ys[]);
    void lift(TouchPhase phase, const char* what, int count, const int ids[], const float xs[],
              const float ys[]);
    void forget(const std::vector<RefPtr<Touch>>& touches);
    static void dispatch(TouchPhase phase, const std::vector<RefPtr<Touch>>& touches);

    std::vector<RefPtr<Touch>> active_;
};

} // namespace engine
