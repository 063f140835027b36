// The desktop rating prompt.
#include "plugins/DesktopRatingPrompt.h"

namespace plugins {

// Gates the prompt on `open_`, so one opening gives at most one answer.
void DesktopRatingPrompt::show(bool) {
    if (open_) return;
    open_ = true;
    display();
}

void DesktopRatingPrompt::choose(RatingAnswer answer) {
    if (!open_) return;
    // Closed before answering, so a show made during the answer can reopen it.
    open_ = false;
    ScriptedRatingPrompt::answer(answer);
}

} // namespace plugins
