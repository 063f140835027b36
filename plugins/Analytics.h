// The analytics plug-in: screen names and events ("hits") sent to the analytics service.
// The game calls the static Analytics facade; an AnalyticsPlugin does the work.
#pragma once

#include <string>

namespace plugins {

class AnalyticsPlugin {
  public:
    virtual ~AnalyticsPlugin() = default;
    virtual void init(const char* config) = 0; // config may be null
    virtual void logScreen(const std::string& name) = 0;
    virtual void logEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) = 0;
    // Sends the pending hits now.
    virtual void dispatch() = 0;
    virtual void enableAdvertisingTracking(bool enabled) = 0;
};

// Every call emits one "analytics" trace event; a null text or no installed plug-in logs one
// line and does nothing.
class Analytics {
  public:
    static void install(AnalyticsPlugin* plugin); // not owned; nullptr uninstalls

    static void init(const char* config);
    static void logScreen(const char* name);
    static void logEvent(const char* category, const char* action, const char* label, int value);
    static void dispatch();
    static void enableAdvertisingTracking(bool enabled);
};

// Accepts every call and sends nothing: tests and the headless runner read the trace instead.
class ScriptedAnalytics : public AnalyticsPlugin {
  public:
    void init(const char*) override {}
    void logScreen(const std::string&) override {}
    void logEvent(const std::string&, const std::string&, const std::string&, int) override {}
    void dispatch() override {}
    void enableAdvertisingTracking(bool) override {}
};

} // namespace plugins
