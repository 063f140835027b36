// A web page's query as the game's options: "ads", "host-ad" and "seed" are the runner options
// of the same names and values, "pause" the frames after which the page holds still (0: never).
// Keys and values may be percent-encoded as a form encodes them.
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
    // What is wrong, naming the key or value; empty when the whole query reads.
    std::string error;
};

// The query without its leading "?" ("ads=none&seed=3").
PageQueryResult parsePageQuery(const std::string& query);

} // namespace runner
