// The game's application object: the launch sequence, the GL context attributes, leaving for
// the background and coming back, and the music and sound switches.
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

    // Any value but 0.0 is on. Each stores its switch, flushes, and sets the volume that makes
    // the music or the effects heard; neither starts or stops anything.
    static void setMusicStatus(float value);
    static void setSoundStatus(float value);

    // The volumes a switch that is on sets: the music plays well under the effects.
    static constexpr float kMusicOnVolume = 0.2f;
    static constexpr float kEffectsOnVolume = 1.0f;
};
