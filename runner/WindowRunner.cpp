// The desktop player.
#include "runner/WindowRunner.h"

#include <cstdio>

namespace runner {

int runWindow(const Options&) {
    std::fprintf(stderr, "qorvash: the window is not built yet; try --headless --autoplay\n");
    return 1;
}

} // namespace runner
