// The analytics plug-in of the desktop player: every hit is appended as one JSON line to
// analytics.jsonl in the writable folder, so a developer sees what would have been sent.
#pragma once

#include "plugins/Analytics.h"

#include <string>

namespace plugins {

class DesktopAnalytics : public ScriptedAnalytics {
  public:
    explicit DesktopAnalytics(const std::string& folder);
    const std::string& path() const { return path_; }

    void logScreen(const std::string& name) override;
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;

  private:
    void append(const std::string& fields);

    std::string path_;
};

} // namespace plugins
