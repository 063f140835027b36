// SplashScreen: an empty first scene until the splash picture and its hand-over are built.
#include "game/screens/SplashScreen.h"

bool SplashScreen::init() {
    return engine::Layer::init();
}
