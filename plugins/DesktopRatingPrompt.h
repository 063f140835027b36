// The rating prompt of the desktop player: show opens it, the window draws it with its three
// answers, and the player's choice closes it and reaches the listener.
#pragma once

#include "plugins/ScriptedRatingPrompt.h"

namespace plugins {

class DesktopRatingPrompt : public ScriptedRatingPrompt {
  public:
    void show(bool force) override;
    bool isOpen() const { return open_; }
    // Ignored while the prompt is closed.
    void choose(RatingAnswer answer);

  private:
    bool open_ = false;
};

} // namespace plugins
