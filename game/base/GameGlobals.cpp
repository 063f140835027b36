// The shared state and the one place its starting values are written: the process starts from
// resetGameState as tests do.
#include "game/base/GameGlobals.h"

#include "engine/scene/StateHash.h"

#include <algorithm>
#include <iterator>

engine::Size screenSize;
bool isMusicOn;
bool isSoundOn;
int stick_item_main[8];
int stick_item_sub[8];
int Meet_int;
int Meet_sub_int;
float opacity;
int adCounter;
bool isShareRunning;
// Slash-separated, as JNI finds classes; set by the build.
const char* const AppActivityClassName = QORVASH_HOST_CLASS;

void resetGameState() {
    // A ready-made skewer, so later stages have pictures to show before the first one is built.
    constexpr int kSkewerGroups[8] = {0, 1, 1, 2, 1, 3, 0, 0};
    constexpr int kSkewerVariants[8] = {0, 1, 1, 1, 3, 8, 0, 0};
    screenSize = engine::Size();
    isMusicOn = true;
    isSoundOn = true;
    std::copy(std::begin(kSkewerGroups), std::end(kSkewerGroups), stick_item_main);
    std::copy(std::begin(kSkewerVariants), std::end(kSkewerVariants), stick_item_sub);
    Meet_int = 0;
    Meet_sub_int = 0;
    opacity = 0.0f;
    adCounter = 0;
    isShareRunning = false;
}

void hashGameState(engine::StateHasher& hasher) {
    hasher.add(screenSize.width);
    hasher.add(screenSize.height);
    hasher.add(isMusicOn);
    hasher.add(isSoundOn);
    for (int i = 0; i < 8; ++i) {
        hasher.add(int64_t(stick_item_main[i]));
        hasher.add(int64_t(stick_item_sub[i]));
    }
    hasher.add(int64_t(Meet_int));
    hasher.add(int64_t(Meet_sub_int));
    hasher.add(opacity);
    hasher.add(int64_t(adCounter));
    hasher.add(isShareRunning);
}

namespace {

// Runs before main, after the definitions above are zero-filled.
[[maybe_unused]] const bool kStarted = (resetGameState(), true);

} // namespace
