// The fixture of the screens' tests: the headless engine with touches, keys and a view, plus
// what the screens reach beyond the engine: the scripted plug-ins and host, an application
// object whose opened links are kept, the design frame of a launch and the shared state at
// its starting values.
#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/ScriptedHost.h"
#include "plugins/Analytics.h"
#include "plugins/ScriptedAds.h"
#include "plugins/ScriptedRatingPrompt.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class ScreensFixture : public HeadlessFixture {
  protected:
    ScreensFixture();
    ~ScreensFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Runs `scene` as the first scene and lets one frame pass; the screen's clock starts here.
    void run(engine::Scene* scene);
    // Virtual seconds since the scene of `run` started entering.
    double sinceStart() const;
    // Advances until `seconds` have passed since that start.
    void advanceTo(double seconds);
    // Two fingers going down in one event, then lifted in one event a frame later.
    void twoFingerTap(engine::Vec2 first, engine::Vec2 second);
    // The screen layer of the running scene (its first child), as type T; null otherwise.
    template <typename T> T* screen() const { return dynamic_cast<T*>(firstLayer()); }

    // Effect files requested, in order, from the "effect" events.
    std::vector<std::string> effects() const;
    // The "scene" events as "name/transition/duration".
    std::vector<std::string> sceneRequests() const;
    std::vector<std::string> openedLinks() const { return links_; }

    plugins::ScriptedAds ads;
    plugins::ScriptedRatingPrompt rating;
    plugins::ScriptedAnalytics analytics;
    engine::ScriptedHost host;

  private:
    class App : public engine::Application {
      public:
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };

    engine::Node* firstLayer() const;

    App app_;
    std::vector<std::string> links_;
    engine::TouchInput fingers_;
    double start_ = 0;
};
