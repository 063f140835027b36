// The signal handlers and the exit code of an interrupted run.
#include "runner/Interrupt.h"

#include <csignal>
#include <cstdio>

namespace runner {
namespace {

// The handler only stores the signal number here and the run polls it later; volatile sig_atomic_t
// is a type the language lets a handler write.
volatile std::sig_atomic_t caught = 0;

extern "C" void note(int signal) {
    caught = signal;
}

} // namespace

void catchInterrupts() {
    // The zeroed flags leave out SA_RESTART, so a blocking call may return early with EINTR.
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int interruptSignal() {
    return caught;
}

int interruptedExit(int code) {
    const int signal = caught;
    if (signal == 0) return code;
    std::fprintf(stderr, "qorvash: interrupted by %s; the run ended there\n",
                 signal == SIGINT ? "SIGINT" : "SIGTERM");
    return 128 + signal;
}

} // namespace runner
