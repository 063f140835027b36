// The analytics facade: null checks, the "analytics" trace event and dispatch to the plug-in.
#include "plugins/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace plugins {
namespace {

// Sends screens and hits to the plug-in held in `current` and mirrors them in the trace. target()
// decides whether the plug-in may be called; the trace event is built separately afterwards, so a
// refused call still leaves its event.
AnalyticsPlugin* current = nullptr;

engine::TraceEvent event(const char* op) {
    engine::TraceEvent event("analytics");
    event.add("op", op);
    return event;
}

void emit(engine::TraceEvent event) {
    if (engine::Trace::enabled()) engine::Trace::emit(std::move(event));
}

// Null texts are left out of the trace event.
void addText(engine::TraceEvent& event, const char* key, const char* text) {
    if (text) event.add(key, text);
}

// The plug-in to call, or nullptr after logging why there is none.
AnalyticsPlugin* target(const char* op, bool textsPresent) {
    // Only null counts as missing; an empty string passes.
    if (!textsPresent) {
        engine::log("analytics: %s not done: a null text", op);
        return nullptr;
    }
    if (!current) engine::log("analytics: %s not done: no analytics plug-in installed", op);
    return current;
}

} // namespace

void Analytics::install(AnalyticsPlugin* plugin) {
    current = plugin;
}

void Analytics::init(const char* config) {
    // Passes true without looking at `config`, since a null one is allowed through to the plug-in.
    if (AnalyticsPlugin* plugin = target("init", true)) plugin->init(config);
    emit(event("init"));
}

void Analytics::logScreen(const char* name) {
    if (AnalyticsPlugin* plugin = target("screen", name)) plugin->logScreen(name);
    // emit() checks this too; returning here spares building the fields when tracing is off.
    if (!engine::Trace::enabled()) return;
    engine::TraceEvent screen = event("screen");
    addText(screen, "name", name);
    emit(std::move(screen));
}

void Analytics::logEvent(const char* category, const char* action, const char* label, int value) {
    // One null text stops the whole hit. With a null label, say, the plug-in is not called, yet
    // the trace still gets category, action and value.
    if (AnalyticsPlugin* plugin = target("event", category && action && label))
        plugin->logEvent(category, action, label, value);
    if (!engine::Trace::enabled()) return;
    engine::TraceEvent hit = event("event");
    addText(hit, "category", category);
    addText(hit, "action", action);
    addText(hit, "label", label);
    hit.add("value", value);
    emit(std::move(hit));
}

void Analytics::dispatch() {
    if (AnalyticsPlugin* plugin = target("dispatch", true)) plugin->dispatch();
    emit(event("dispatch"));
}

void Analytics::enableAdvertisingTracking(bool enabled) {
    if (AnalyticsPlugin* plugin = target("ad_tracking", true))
        plugin->enableAdvertisingTracking(enabled);
    emit(event("ad_tracking").add("enabled", enabled));
}

} // namespace plugins
