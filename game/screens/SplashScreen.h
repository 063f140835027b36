// SplashScreen: the first scene of a launch. One full-frame picture for 2.5 s, then the
// plug-ins are started, the bridge prepares the ad service and the home screen takes over.
// It takes no touches and no keys, so the player can neither skip nor leave it.
#pragma once

#include "engine/scene/Layer.h"
#include "game/base/ScreenFactory.h"

class SplashScreen : public engine::Layer, public ScreenFactory<SplashScreen> {
  public:
    using ScreenFactory<SplashScreen>::create;
    bool init() override;
    std::string typeName() const override { return "SplashScreen"; }

    // Runs once, 2.5 s after init.
    void gotoHome();
};
