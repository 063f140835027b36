// Forking, timing and killing the child.
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs work in a forked copy of the test process, either cut short by SIGKILL or timed to its end.
// Both functions reap the child with waitpid, so none stays behind as a zombie.
bool killDuring(const std::function<void()>& work, std::chrono::microseconds after) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "cannot fork";
        return false;
    }
    if (pid == 0) {
        // _exit skips exit handlers and stdio flushing, which would otherwise repeat the parent's
        // in the child.
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(after);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that finished first reports a normal exit, which gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::chrono::microseconds timeInChild(const std::function<void()>& work) {
    // Started before the fork, so the time includes making and reaping the child.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "cannot fork";
        return {};
    }
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}
