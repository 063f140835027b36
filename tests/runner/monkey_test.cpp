// The monkey: a seed replays the same run, the bursts play on every screen the built-in player
// reaches, thousands of events play through cleanly (under the sanitizers in the asan build),
// and a run that dies says which seed to replay.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; it is handed to posix_spawn below so that the
// child inherits the environment.
extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro when AddressSanitizer is on. The constant only sets how many events
// MonkeyRun plays.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A small window keeps the drawing cheap; the drawing path still runs.
RunResult monkey(const RunnerProcess& runner, int events, int seed,
                 const std::string& trace = "trace.jsonl") {
    // Saved settings would change how the next run starts, and then the same seed could not give
    // the same trace.
    runner.remove("data");
    return runner.run({"--headless", "--monkey", std::to_string(events), "--seed",
                       std::to_string(seed), "--size", "90x160", "--data", "data", "--trace",
                       trace});
}

std::set<std::string> screensRun(const RunnerProcess& runner) {
    std::set<std::string> names;
    for (const std::string& line : runner.events("scene_running")) {
        // The 8 is the length of the text searched for, so the cut runs from just behind it to the
        // next quote: "name":"view_1" gives view_1. The field has to be in the line.
        const size_t name = line.find("\"name\":\"") + 8;
        names.insert(line.substr(name, line.find('"', name) - name));
    }
    return names;
}

TEST(Monkey, ASeedReplaysTheSameRun) {
    RunnerProcess runner;
    ASSERT_EQ(monkey(runner, 120, 11).exitCode, 0);
    // Kept as text because the next run writes to the same trace file.
    const std::string first = runner.read("trace.jsonl");
    ASSERT_EQ(monkey(runner, 120, 11).exitCode, 0);
    EXPECT_EQ(runner.read("trace.jsonl"), first);
    size_t events = 0;
    // Only lines with an event field count as played events; other monkey lines are passed over.
    for (const std::string& line : runner.events("monkey"))
        events += line.find("\"event\":") != std::string::npos;
    EXPECT_EQ(events, 120u);
    // Without a second seed the test would also pass if the seed were ignored.
    ASSERT_EQ(monkey(runner, 120, 12).exitCode, 0);
    EXPECT_NE(runner.read("trace.jsonl"), first);
}

// How many monkey events were played while each screen ran, from the trace in order.
std::map<std::string, int> eventsPerScreen(const RunnerProcess& runner) {
    std::map<std::string, int> played;
    // Holds the screen named last, so the trace has to be read in order. Events before the first
    // scene_running would be counted under the empty name.
    std::string screen;
    for (const std::string& line : runner.traceLines()) {
        if (line.find("\"ev\":\"scene_running\"") != std::string::npos) {
            const size_t name = line.find("\"name\":\"") + 8;
            screen = line.substr(name, line.find('"', name) - name);
        } else if (line.find("\"ev\":\"monkey\"") != std::string::npos &&
                   line.find("\"event\":") != std::string::npos) {
            ++played[screen];
        }
    }
    return played;
}

// Every screen past the splash gets events of its own, not only the moment it is passed on the
// way to another.
TEST(Monkey, BurstsPlayOnEveryScreenTheBuiltInPlayerReaches) {
    // The screens come from an autoplay run and not from a fixed list, so a new screen that the
    // player reaches is covered too. They are collected before the monkey run, which writes over
    // the same trace.
    RunnerProcess runner;
    ASSERT_EQ(runner
                  .run({"--headless", "--autoplay", "--size", "90x160", "--shots", "shots",
                        "--data", "data", "--trace", "trace.jsonl"})
                  .exitCode,
              0);
    std::set<std::string> screens = screensRun(runner);
    screens.erase("SplashScreen");
    // Guards the loop below, which would pass without checking anything if the set were empty.
    ASSERT_GE(screens.size(), 3u);
    const RunResult run = monkey(runner, 800, 3);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::map<std::string, int> played = eventsPerScreen(runner);
    // The map is const, so operator[] cannot be used; a screen without events has no entry and
    // counts as 0.
    for (const std::string& screen : screens)
        EXPECT_GT(played.count(screen) ? played.at(screen) : 0, 0) << "no events on " << screen;
}

class MonkeyRun : public testing::TestWithParam<int> {};

TEST_P(MonkeyRun, PlaysItsEventsCleanly) {
    RunnerProcess runner;
    const int events = kSanitized ? 1000 : 250;
    const RunResult run = monkey(runner, events, GetParam());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // UndefinedBehaviorSanitizer by default reports a "runtime error" and carries on, so the exit
    // code alone could miss it.
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("monkey: " + std::to_string(events) + " events, seed " +
                           std::to_string(GetParam())),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, testing::Values(1, 2, 3));

TEST(Monkey, ARunThatDiesNamesItsSeed) {
    RunnerProcess runner;
    const std::string err = runner.folder() + "err.txt";
    // A million events keep the run busy until the signal comes. posix_spawn needs the closing
    // null.
    const char* argv[] = {QORVASH_BIN, "--headless", "--monkey", "1000000", "--seed", "4242",
                          "--size",    "90x160",     "--data",   "data",    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The run's relative data folder then lands in the runner's folder. File actions are carried
    // out in the order they were added.
    posix_spawn_file_actions_addchdir_np(&actions, runner.folder().c_str());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, QORVASH_BIN, &actions, nullptr, const_cast<char**>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    // Gives the child time to start and get into its events before the signal.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(pid, SIGSEGV);
    // Waiting first means the child has finished writing err.txt when it is read. Death by the
    // signal and a non-zero exit are both accepted; only a normal exit with 0 fails.
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(runner.read("err.txt").find("of 1000000 events; replay with --monkey 1000000 "
                                          "--seed 4242"),
              std::string::npos)
        << runner.read("err.txt");
}

} // namespace
