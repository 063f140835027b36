// The rating-prompt facade: the "review" trace event and dispatch to the installed plug-in.
#include "plugins/RatingPrompt.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace plugins {
namespace {

// Relays rating-prompt calls to the plug-in held in `current`, which target() returns or, when
// null, reports in the log. The trace event follows the plug-in call and is emitted even when no
// plug-in took it.
RatingPromptPlugin* current = nullptr;

// A null `arg` leaves the field out, so show(false) stays distinct from calls that have no
// argument.
void trace(const char* op, const bool* arg) {
    if (!engine::Trace::enabled()) return;
    engine::TraceEvent event("review");
    event.add("op", op);
    if (arg) event.add("arg", *arg);
    engine::Trace::emit(std::move(event));
}

RatingPromptPlugin* target(const char* op) {
    if (!current) engine::log("review: %s not done: no rating-prompt plug-in installed", op);
    return current;
}

} // namespace

void RatingPrompt::install(RatingPromptPlugin* plugin) {
    // Only the pointer changes: the new plug-in gets no init or listener until those are called
    // again.
    current = plugin;
}

void RatingPrompt::init(const char* config) {
    if (RatingPromptPlugin* plugin = target("init")) plugin->init(config);
    trace("init", nullptr);
}

void RatingPrompt::setListener(RatingPromptListener* listener) {
    if (RatingPromptPlugin* plugin = target("listener")) plugin->setListener(listener);
    trace("listener", nullptr);
}

void RatingPrompt::show(bool force) {
    if (RatingPromptPlugin* plugin = target("show")) plugin->show(force);
    trace("show", &force);
}

} // namespace plugins
