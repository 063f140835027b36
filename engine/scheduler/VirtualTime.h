// The one rule for "has this moment come yet" shared by timers and actions. Frame steps are
// floats summed into doubles, so a due time counts as reached a hair before it: without the
// tolerance, 48 steps of 1/60 s could land just short of 0.8 s and cost a whole extra frame.
#pragma once

namespace engine {

// Far below one frame (16.7 ms) and far above the drift of summed float steps.
inline constexpr double kTimeTolerance = 1e-4;

inline bool timeReached(double now, double due) {
    return now >= due - kTimeTolerance;
}

} // namespace engine
