// SplashScreen: the first scene of a launch.
#pragma once

#include "engine/scene/Layer.h"
#include "game/app/ScreenFactory.h"

class SplashScreen : public engine::Layer, public ScreenFactory<SplashScreen> {
  public:
    using ScreenFactory<SplashScreen>::create;
    bool init() override;
    std::string typeName() const override { return "SplashScreen"; }
};
