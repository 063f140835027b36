// The ads facade: null checks, the "ads" trace event and dispatch to the installed plug-in.
#include "plugins/Ads.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace plugins {
namespace {

// Passes placement calls on to the single plug-in held in `current`. Each forwarding method asks
// target() for it, calls it if there is one, and traces last, so the event is written after the
// plug-in's work and also when nothing was called.
AdsPlugin* current = nullptr;

// Null pointers mean "leave the field out", so a false result is still recorded as false.
void trace(const char* op, const char* name, const bool* result) {
    if (!engine::Trace::enabled()) return;
    engine::TraceEvent event("ads");
    event.add("op", op);
    if (name) event.add("name", name);
    if (result) event.add("result", *result);
    engine::Trace::emit(std::move(event));
}

// The plug-in to call, or nullptr after logging why there is none.
AdsPlugin* target(const char* op, const char* name, bool needsName) {
    // The plug-in takes std::string, which must not be built from a null pointer.
    if (needsName && !name) {
        engine::log("ads: %s not done: a null placement name", op);
        return nullptr;
    }
    if (!current) engine::log("ads: %s %s not done: no ad plug-in installed", op, name ? name : "");
    return current;
}

} // namespace

void Ads::install(AdsPlugin* plugin) {
    // A listener set on the previous plug-in is not carried over; call setListener again after
    // swapping.
    current = plugin;
}

void Ads::init() {
    if (AdsPlugin* plugin = target("init", nullptr, false)) plugin->init();
    trace("init", nullptr, nullptr);
}

void Ads::setListener(AdsListener* listener) {
    if (AdsPlugin* plugin = target("listener", nullptr, false)) plugin->setListener(listener);
    trace("listener", nullptr, nullptr);
}

void Ads::cache(const char* name) {
    if (AdsPlugin* plugin = target("cache", name, true)) plugin->cache(name);
    trace("cache", name, nullptr);
}

bool Ads::isAvailable(const char* name) {
    AdsPlugin* plugin = target("available", name, true);
    // Without a plug-in the && stops early and false is traced.
    bool result = plugin && plugin->isAvailable(name);
    trace("available", name, &result);
    return result;
}

void Ads::show(const char* name) {
    AdsPlugin* plugin = target("show", name, true);
    bool result = plugin && plugin->show(name);
    trace("show", name, &result);
}

} // namespace plugins
