// The rating-prompt plug-in as tests and the headless runner play it: the player's answers
// are said from outside (any thread), and the listener hears them on the main thread.
#pragma once

#include "plugins/MainThreadPoster.h"
#include "plugins/RatingPrompt.h"

#include <functional>

namespace plugins {

enum class RatingAnswer { Rate, Decline, Later };

class ScriptedRatingPrompt : public RatingPromptPlugin {
  public:
    void display();
    void answer(RatingAnswer answer);

    void init(const char*) override {}
    void setListener(RatingPromptListener* listener) override { listener_ = listener; }
    void show(bool) override {}

  private:
    void deliver(const char* what, std::function<void(RatingPromptListener&)> callback);

    RatingPromptListener* listener_ = nullptr; // read and written on the main thread only
    MainThreadPoster poster_;
};

} // namespace plugins
