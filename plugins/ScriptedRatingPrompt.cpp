// Scripted answers of the rating prompt.
#include "plugins/ScriptedRatingPrompt.h"

#include "engine/core/Log.h"

namespace plugins {

void ScriptedRatingPrompt::display() {
    deliver("display", [](RatingPromptListener& listener) { listener.onDisplayAlert(); });
}

void ScriptedRatingPrompt::answer(RatingAnswer answer) {
    switch (answer) {
    case RatingAnswer::Rate:
        deliver("rate", [](RatingPromptListener& listener) { listener.onRate(); });
        break;
    case RatingAnswer::Decline:
        deliver("decline", [](RatingPromptListener& listener) { listener.onDeclineToRate(); });
        break;
    case RatingAnswer::Later:
        deliver("later", [](RatingPromptListener& listener) { listener.onRemindLater(); });
        break;
    }
}

// The listener is looked up when the callback runs, so one set meanwhile still hears it.
void ScriptedRatingPrompt::deliver(const char* what,
                                   std::function<void(RatingPromptListener&)> callback) {
    poster_.post([this, what, callback = std::move(callback)] {
        if (listener_)
            callback(*listener_);
        else
            engine::debugLog("review: %s dropped: no listener set", what);
    });
}

} // namespace plugins
