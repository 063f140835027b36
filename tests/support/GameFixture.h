// The fixture of the game's tests: a first launch in a fresh temporary data folder, the
// recording audio back end, the scripted plug-ins and host, the Director in virtual time, a
// trace sink, and the game's shared state at its starting values.
#pragma once

#include "engine/core/Trace.h"
#include "engine/platform/ScriptedHost.h"
#include "plugins/Analytics.h"
#include "plugins/ScriptedAds.h"
#include "plugins/ScriptedRatingPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class RecordingAudioBackend;
class Scene;
} // namespace engine

class GameFixture : public ::testing::Test {
  protected:
    GameFixture();
    void SetUp() override;
    void TearDown() override;

    // The temporary data folder, ending in '/'.
    const std::string& dataFolder() const { return folder_; }
    // Writes an empty file into the data folder (also an asset search path), e.g. a sound.
    void addFile(const std::string& name) const;
    engine::RecordingAudioBackend* audio() const;

    // Runs frames of 1/60 s until `seconds` of virtual time have passed.
    void advance(float seconds);
    // One frame: drains what other threads posted, runs timers and actions.
    void frame();
    // An empty scene, run at once as the running scene.
    engine::Scene* runEmptyScene();

    // "setting" and "flush" events as "key=value" and "flush", in order.
    std::vector<std::string> storeTrace() const;
    std::vector<std::string> logLines() const;
    // The names of the events, in order.
    std::vector<std::string> eventNames() const;

    engine::MemoryTraceSink trace;
    plugins::ScriptedAds ads;
    plugins::ScriptedRatingPrompt rating;
    plugins::ScriptedAnalytics analytics;
    // Offers the five host methods; "showApplovinFullAd" returns false.
    engine::ScriptedHost host;

  private:
    std::string folder_;
};
