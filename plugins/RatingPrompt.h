// The rating-prompt plug-in: a "rate this game" prompt and a listener told how the player
// answered. The game calls the static RatingPrompt facade; a RatingPromptPlugin does the work.
#pragma once

namespace plugins {

// Callbacks arrive on the main thread.
class RatingPromptListener {
  public:
    virtual ~RatingPromptListener() = default;
    virtual void onDisplayAlert() = 0;
    virtual void onDeclineToRate() = 0;
    virtual void onRate() = 0;
    virtual void onRemindLater() = 0;
};

class RatingPromptPlugin {
  public:
    virtual ~RatingPromptPlugin() = default;
    virtual void init(const char* config) = 0; // config may be null
    virtual void setListener(RatingPromptListener* listener) = 0;
    // force: show now, whatever the plug-in's own pacing would say.
    virtual void show(bool force) = 0;
};

// Every call emits one "review" trace event; with no plug-in installed a call logs one line
// and does nothing.
class RatingPrompt {
  public:
    static void install(RatingPromptPlugin* plugin); // not owned; nullptr uninstalls

    static void init(const char* config);
    static void setListener(RatingPromptListener* listener); // not owned; nullptr unregisters
    static void show(bool force);
};

} // namespace plugins
