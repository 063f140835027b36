// The starting values of the shared state: what every run of the process begins with.
#include "game/app/GameGlobals.h"

#include "game/bridge/HostActivity.h"

engine::Size screenSize;
bool isMusicOn = true;
bool isSoundOn = true;
// A ready-made skewer, so later stages have pictures to show before the first one is built.
int stick_item_main[8] = {0, 1, 1, 2, 1, 3, 0, 0};
int stick_item_sub[8] = {0, 1, 1, 1, 3, 8, 0, 0};
int Meet_int = 0;
int Meet_sub_int = 0;
float opacity = 0.0f;
int adCounter = 0;
bool isShareRunning = false;
const char* const AppActivityClassName = HostActivity::kClassPath;
