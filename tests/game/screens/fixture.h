// The fixture of the screens' tests: the game fixture with a view showing the design frame of
// a launch, plus what the screens reach beyond it: an application object whose opened links
// are kept, and a clock that starts with the first scene.
#pragma once

#include "engine/platform/Application.h"
#include "tests/support/GameFixture.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class ScreensFixture : public GameFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `scene` as the first scene and lets one frame pass; the screen's clock starts here.
    void run(engine::Scene* scene);
    // Virtual seconds since the scene of `run` started entering.
    double sinceStart() const;
    // Advances until `seconds` have passed since that start.
    void advanceTo(double seconds);
    // The screen layer of the running scene (its first child), as type T; null otherwise.
    template <typename T> T* screen() const { return dynamic_cast<T*>(firstLayer()); }

    std::vector<std::string> openedLinks() const { return links_; }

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
    double start_ = 0;
};
