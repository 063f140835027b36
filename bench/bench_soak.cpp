// The soak: the built-in player plays the whole game again and again in one process, as a long
// session would, and the resident memory is read after each play-through; flat memory is the
// goal. Reports, after play-through 1, 10, 50 and the last, the resident memory and the mean
// frame (wall clock, and the process's CPU time, which disk waits do not swell); then the
// growth per play-through from the tenth on, the peak, and the median and worst of the
// play-throughs' mean frames. Frames are drawn when the player takes its screenshots, as in the
// headless autoplay; screenshots and settings go to a scratch folder in memory where there is
// one. QORVASH_SOAK_PLAYS sets the number of play-throughs (default 100, at least 10).
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Director.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessRunner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A field of /proc/self/status, in MB.
double statusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int plays() {
    const char* text = std::getenv("QORVASH_SOAK_PLAYS");
    const int n = text ? std::atoi(text) : 100;
    return std::max(n, 10);
}

fs::path scratchFolder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path();
    return base / "qorvash-soak";
}

struct PlayThrough {
    double rssMb = 0;
    double frameMs = 0;    // wall clock over the frames played
    double frameCpuMs = 0; // the process's CPU time over the frames played
    uint64_t frames = 0;
};

struct Soak {
    std::vector<PlayThrough> runs;
    int failed = 0;
};

// Plays `count` times in one headless run.
Soak soak(int count) {
    Soak result;
    const fs::path scratch = scratchFolder();
    fs::remove_all(scratch);
    runner::Options options;
    options.mode = runner::Mode::Autoplay;
    options.shotsDir = (scratch / "shots").string();
    options.dataDir = (scratch / "data").string();
    fs::create_directories(options.shotsDir);
    runner::runHeadless(options, [&](engine::HeadlessDriver& driver, runner::ScriptedWorld&) {
        engine::setLogEcho(false);
        driver.setDrawing(engine::Drawing::OnDemand);
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < count; ++i) {
            const uint64_t frames = director->getTotalFrames();
            const auto begun = Clock::now();
            const double cpuBegun = cpuMs();
            result.failed += runner::Autoplay(driver).play() != 0;
            const double played =
                double(std::max<uint64_t>(1, director->getTotalFrames() - frames));
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
            result.runs.push_back(
                {statusMb("VmRSS:"), ms / played, (cpuMs() - cpuBegun) / played, uint64_t(played)});
        }
        return 0;
    });
    engine::setLogEcho(true);
    fs::remove_all(scratch);
    return result;
}

void report(benchmark::State& state, const Soak& soak) {
    const std::vector<PlayThrough>& runs = soak.runs;
    std::vector<double> frames;
    for (const PlayThrough& run : runs)
        frames.push_back(run.frameMs);
    std::sort(frames.begin(), frames.end());
    const size_t from = runs.size() > 10 ? 9 : 0;
    const double growthKb =
        (runs.back().rssMb - runs[from].rssMb) * 1024.0 / double(runs.size() - 1 - from);
    std::printf("soak: %zu play-throughs, %d did not come back home\n", runs.size(), soak.failed);
    std::vector<size_t> marks{1, 10, 50, runs.size()};
    marks.erase(
        std::remove_if(marks.begin(), marks.end(), [&](size_t n) { return n > runs.size(); }),
        marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    for (size_t n : marks) {
        const PlayThrough& run = runs[n - 1];
        std::printf(
            "soak: after play-through %zu: rss %.1f MB, %llu frames of %.3f ms (cpu %.3f ms)\n", n,
            run.rssMb, (unsigned long long)run.frames, run.frameMs, run.frameCpuMs);
        state.counters["rss_" + std::to_string(n) + "_MB"] = run.rssMb;
    }
    std::printf("soak: growth from play-through %zu on %.1f KB per play-through, peak rss %.1f MB, "
                "frame median %.3f ms, worst %.3f ms (means of the play-throughs)\n",
                from + 1, growthKb, statusMb("VmHWM:"), frames[frames.size() / 2], frames.back());
    std::fflush(stdout);
    state.counters["plays"] = double(runs.size());
    state.counters["growth_KB_per_play"] = growthKb;
    state.counters["peak_MB"] = statusMb("VmHWM:");
    state.counters["frame_median_ms"] = frames[frames.size() / 2];
    state.counters["frame_worst_ms"] = frames.back();
}

void BM_Soak(benchmark::State& state) {
    Soak result;
    for (auto _ : state) {
        const auto start = Clock::now();
        result = soak(plays());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (result.runs.size() < 10) return state.SkipWithError("the game could not be played");
    if (result.failed > 0) state.SkipWithError("a play-through did not come back home");
    report(state, result);
}

} // namespace

BENCHMARK(BM_Soak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
