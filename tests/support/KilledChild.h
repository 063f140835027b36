// KilledChild: runs some work in a forked child process and kills it (SIGKILL) after a given
// time, as a phone kills an app, so a test can look at what the work left behind.
#pragma once

#include <chrono>
#include <functional>

// Forks, runs `work` in the child (which then exits), and SIGKILLs the child `after` from the
// fork unless it has exited by then. Returns whether the kill came before the work ended.
bool killDuring(const std::function<void()>& work, std::chrono::microseconds after);
// Forks, runs `work` in the child to its end, and gives how long the child took.
std::chrono::microseconds timeInChild(const std::function<void()>& work);
