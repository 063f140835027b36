// Hits of the desktop analytics, one JSON object a line.
#include "plugins/DesktopAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <cstdio>

namespace plugins {

// Turns each hit into a JSON fragment and lets append() wrap it with the time and add it to the
// file in the given folder.
DesktopAnalytics::DesktopAnalytics(const std::string& folder)
    : path_(folder + "/analytics.jsonl") {}

void DesktopAnalytics::logScreen(const std::string& name) {
    // No braces here: append() supplies them. A screen "menu" at 1.5 s becomes
    // {"t":1.500,"hit":"screen","name":"menu"}.
    append("\"hit\":\"screen\",\"name\":" + engine::jsonQuote(name));
}

void DesktopAnalytics::logEvent(const std::string& category, const std::string& action,
                                const std::string& label, int value) {
    append("\"hit\":\"event\",\"category\":" + engine::jsonQuote(category) +
           ",\"action\":" + engine::jsonQuote(action) + ",\"label\":" + engine::jsonQuote(label) +
           ",\"value\":" + std::to_string(value));
}

// Stamped with the virtual time, so the file lines up with the trace.
void DesktopAnalytics::append(const std::string& fields) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", engine::Trace::time());
    std::string line = std::string("{\"t\":") + time + "," + fields + "}\n";
    // Opened and closed for each hit, so earlier lines are kept and none waits in a buffer. A
    // missing folder is not created; the hit is logged as failed and dropped.
    std::FILE* file = std::fopen(path_.c_str(), "a");
    if (!file) {
        engine::log("analytics: cannot append to %s", path_.c_str());
        return;
    }
    bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // fclose comes first in the test so the file is closed even after a short write; it also
    // flushes, so its failure counts as a failed write.
    if (std::fclose(file) != 0 || !written)
        engine::log("analytics: writing %s failed", path_.c_str());
}

} // namespace plugins
