// The scripted stand-ins for everything outside the game: ads, rating prompt, analytics and
// the host activity's static methods (showApplovinFullAd answers false until told
// otherwise), installed for as long as this lives. Headless runs and the game's tests use it.
#pragma once

#include "engine/platform/ScriptedHost.h"
#include "plugins/Analytics.h"
#include "plugins/ScriptedAds.h"
#include "plugins/ScriptedRatingPrompt.h"
#include "runner/RunSetup.h"

namespace runner {

class ScriptedWorld {
  public:
    ScriptedWorld();
    ~ScriptedWorld();
    ScriptedWorld(const ScriptedWorld&) = delete;
    ScriptedWorld& operator=(const ScriptedWorld&) = delete;

    plugins::ScriptedAds ads;
    plugins::ScriptedRatingPrompt rating;
    plugins::ScriptedAnalytics analytics;
    engine::ScriptedHost host;

  private:
    InstalledPlugins installed_{ads, rating, analytics};
};

} // namespace runner
