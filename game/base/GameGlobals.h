// The state that screens hand on to each other. Everything here lives for the whole process and
// is used on the main thread only; what is kept across runs is in Settings.h.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class StateHasher;
} // namespace engine

// The size the 640 x 1136 design frame is mapped onto; set once at launch.
extern engine::Size screenSize;
extern bool isMusicOn;
extern bool isSoundOn;
// The skewer, slots 1 to 5: the group and the variant of each piece (entries 0, 6, 7 unused).
extern int stick_item_main[8];
extern int stick_item_sub[8];
// The plate of the meat chosen in the skewer stage, 1 to 8.
extern int Meet_int;
// How far grilling went: the cook state 2 to 4 and the opacity of the grilled picture.
extern int Meet_sub_int;
extern float opacity;
// Entries into the skewer stage since the last interstitial request.
extern int adCounter;
// True from a share tap until the host reports that the share has ended.
extern bool isShareRunning;
// The host activity's class path, through which every host call goes.
extern const char* const AppActivityClassName;

// Puts every global above back to the value the process starts with.
void resetGameState();
// Adds every global above to a run's state hash: two runs whose nodes agree may still differ here.
void hashGameState(engine::StateHasher& hasher);
