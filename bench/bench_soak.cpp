// The soak: the built-in player plays the whole game (as far as this build goes) again and
// again in one process, as a long session would, and the resident memory is read after each
// play-through; flat memory is the goal. Reports the resident memory after the first, tenth
// and last play-through, the growth per play-through from the tenth on, the peak, and the
// frame time of the play-throughs (their mean frame, median and worst over all of them).
// QORVASH_SOAK_PLAYS sets the number of play-throughs (default 100).
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessRunner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A field of /proc/self/status, in MB.
double statusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

int plays() {
    const char* text = std::getenv("QORVASH_SOAK_PLAYS");
    const int n = text ? std::atoi(text) : 100;
    return std::max(n, 10);
}

struct PlayThrough {
    double rssMb = 0;
    double frameMs = 0; // wall time over frames played
};

void BM_Soak(benchmark::State& state) {
    const int count = plays();
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / "qorvash-soak-shots";
    std::filesystem::create_directories(shots);
    std::vector<PlayThrough> runs;
    for (auto _ : state) {
        engine::UserDefault::reset();
        runner::Options options;
        options.mode = runner::Mode::Autoplay;
        options.shotsDir = shots.string();
        const auto start = Clock::now();
        runner::runHeadless(options, [&](engine::HeadlessDriver& driver, runner::ScriptedWorld&) {
            engine::setLogEcho(false);
            engine::Director* director = engine::Director::getInstance();
            for (int i = 0; i < count; ++i) {
                const uint64_t frames = director->getTotalFrames();
                const auto begun = Clock::now();
                runner::Autoplay(driver).play();
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
                runs.push_back(
                    {statusMb("VmRSS:"),
                     ms / double(std::max<uint64_t>(1, director->getTotalFrames() - frames))});
            }
            return 0;
        });
        engine::setLogEcho(true);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::filesystem::remove_all(shots);
    if (runs.size() < 10) return state.SkipWithError("the game could not be played");

    std::vector<double> frames;
    for (const PlayThrough& run : runs)
        frames.push_back(run.frameMs);
    std::sort(frames.begin(), frames.end());
    const double growthKb = (runs.back().rssMb - runs[9].rssMb) * 1024.0 / double(runs.size() - 10);
    state.counters["plays"] = double(runs.size());
    state.counters["rss_first_MB"] = runs.front().rssMb;
    state.counters["rss_10th_MB"] = runs[9].rssMb;
    state.counters["rss_last_MB"] = runs.back().rssMb;
    state.counters["growth_KB_per_play"] = growthKb;
    state.counters["peak_MB"] = statusMb("VmHWM:");
    state.counters["frame_median_ms"] = frames[frames.size() / 2];
    state.counters["frame_worst_ms"] = frames.back();
    std::printf("soak: plays=%zu rss_first_MB=%.1f rss_10th_MB=%.1f rss_last_MB=%.1f "
                "growth_KB_per_play=%.1f peak_MB=%.1f frame_median_ms=%.3f frame_worst_ms=%.3f\n",
                runs.size(), runs.front().rssMb, runs[9].rssMb, runs.back().rssMb, growthKb,
                statusMb("VmHWM:"), frames[frames.size() / 2], frames.back());
    std::fflush(stdout);
}

} // namespace

BENCHMARK(BM_Soak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
