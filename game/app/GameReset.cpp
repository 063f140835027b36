// Every global and singleton of the game back to a launch's state.
#include "game/app/GameReset.h"

#include "game/base/GameGlobals.h"
#include "game/bridge/CommanBridge.h"

void resetGame() {
    resetGameState();
    CommanBridge::resetForLaunch();
}
