// The game's application object: the launch sequence, the GL context attributes, leaving for
// the background and coming back.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
  public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
