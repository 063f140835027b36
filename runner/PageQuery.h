// A web page's query as the game's options: "ads", "host-ad", "rating" and "seed" take the runner
// options' values, "pause" the frames after which the page holds still (0: never), and "log" (no
// value) puts the game's own log lines on the console too. A page is published without ads and
// without a store: with no "ads", "host-ad" or "rating" the desktop stand-ins stay silent. Keys and values may be percent-encoded
// as a form encodes them; a repeated key or a control character (a NUL) refuses the query.
#pragma once

#include "runner/Options.h"

#include <string>

namespace runner {

struct PageOptions {
    Options options;
    long pauseAfter = 0;
};

struct PageQueryResult {
    PageOptions page;
    // What is wrong, naming the query parameter; empty when the whole query reads.
    std::string error;
};

// The page's options when the query says nothing (or is refused).
PageOptions defaultPageOptions();

// The query without its leading "?" ("ads=none&seed=3").
PageQueryResult parsePageQuery(const std::string& query);

} // namespace runner
