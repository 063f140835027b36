// The fixture of the game's tests: the headless engine (fresh data folder, recording audio,
// virtual time, injected input, trace) with the scripted plug-ins and host installed, and the
// game's shared state at the values the process started with.
#pragma once

#include "engine/render/Image.h"
#include "runner/ScriptedWorld.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class GameFixture : public HeadlessFixture {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string boot(engine::HeadlessRun& run) override;

    // An empty scene, made the running scene at once.
    engine::Scene* runEmptyScene();
    // A picture of the pack as decoded (premultiplied) from its own file or cut from its atlas
    // page; empty when the pack has no such picture.
    static engine::Image packPicture(const std::string& name);
    // `scene` becomes the running scene without a transition, one frame passes, and its screen
    // layer (the scene's first child) is returned.
    engine::Node* enterScene(engine::Scene* scene);

    // "setting" and "flush" events as "key=value" and "flush", in order.
    std::vector<std::string> storeTrace() const;
    static std::string storeLine(const engine::TraceEvent& event);
    // The stored banner ratio; -1 when the store holds none.
    static float storedAdScaleRatio();
    // Effect files requested, in order, from the "effect" events.
    std::vector<std::string> effects() const;
    // The "scene" events as "name/transition/duration" ("name/transition" without a duration).
    std::vector<std::string> sceneRequests() const;

    // What the running stage says it waits for: its play state's name, "" when it has none.
    std::string playState();
    // Steps until the running stage's touch gate is open, or its play state is `state`; a
    // failure of the test when that does not come within kPatience.
    void waitForTouch();
    void waitForPlay(const std::string& state);
    // Longer than any stage takes to become ready.
    static constexpr double kPatience = 30;

  private:
    runner::ScriptedWorld world_;

  protected:
    plugins::ScriptedAds& ads = world_.ads;
    plugins::ScriptedRatingPrompt& rating = world_.rating;
    plugins::ScriptedAnalytics& analytics = world_.analytics;
    // Offers the five host methods; "showApplovinFullAd" returns false.
    engine::ScriptedHost& host = world_.host;
};
