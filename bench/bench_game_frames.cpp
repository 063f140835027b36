// The game's own frames, timed headless: update and draw of each screen's busiest moment, every
// frame of the built-in player's whole play by the scene on screen and by scene change, and
// the creation of each screen's scene. The game is booted by the headless runner's own code
// (runHeadless) and driven by its driver: touches go through engine::TouchInput in view pixels.
// One benchmark iteration is one frame (manual time); each scenario reports its median and
// worst frame, draw calls per frame and its peak memory, as counters and as one summary line.
#include "bench/FinishDrawing.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/screens/Main_Screen.h"
#include "game/screens/SplashScreen.h"
#include "game/stages/view_1.h"
#include "game/stages/view_1_1.h"
#include "game/stages/view_2.h"
#include "game/stages/view_3.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessRunner.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::HeadlessDriver;
using engine::TouchPhase;
using Clock = std::chrono::steady_clock;

constexpr double kSceneWait = 6.0;

// Peak resident memory ------------------------------------------------------------------------

// Linux lets a process reset its own high-water mark, so each scenario's peak is its own.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double textureMb() {
    return double(engine::TextureCache::getInstance()->textureBytes()) / (1 << 20);
}

// With QORVASH_BENCH_SAMPLES naming a file, every drawn frame is appended to it as one line,
// "scenario<TAB>frame<TAB>total ms<TAB>engine ms<TAB>draw calls", for the report's plots.
void writeSamples(const char* scenario, const std::vector<double>& ms,
                  const std::vector<double>& stepMs, const std::vector<double>& draws) {
    const char* path = std::getenv("QORVASH_BENCH_SAMPLES");
    if (!path || !*path) return;
    std::ofstream out(path, std::ios::app);
    for (size_t i = 0; i < ms.size(); ++i)
        out << scenario << '\t' << i << '\t' << ms[i] << '\t' << stepMs[i] << '\t' << draws[i]
            << '\n';
}

// A field of /proc/self/status ("VmHWM:", "VmRSS:"), in MB.
double statusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

double peakMemoryMb() {
    return statusMb("VmHWM:");
}

const engine::HeadlessView* headlessView() {
    return dynamic_cast<const engine::HeadlessView*>(
        engine::Director::getInstance()->getOpenGLView());
}

uint64_t framesSwapped() {
    const engine::HeadlessView* view = headlessView();
    return view ? view->framesSwapped() : 0;
}

// How long the frame waited for the rasteriser inside the view's swap; 0 when the frame since
// `swapsBefore` was not drawn.
double frameWait(uint64_t swapsBefore) {
    const engine::HeadlessView* view = headlessView();
    return view && view->framesSwapped() != swapsBefore ? view->lastFrameWaitSeconds() : 0;
}

// Samples of a scenario ----------------------------------------------------------------------

class FrameLog {
  public:
    // `stepSeconds`: the part before the rasteriser is waited for (update, queue, GL calls).
    void add(double seconds, uint32_t drawCalls, double stepSeconds = 0) {
        ms_.push_back(seconds * 1e3);
        draws_.push_back(double(drawCalls));
        stepMs_.push_back(stepSeconds * 1e3);
    }
    void report(benchmark::State& state, const char* scenario) const {
        if (ms_.empty()) return;
        const size_t worst = size_t(std::max_element(ms_.begin(), ms_.end()) - ms_.begin());
        state.counters["median_ms"] = median(ms_);
        state.counters["worst_ms"] = ms_[worst];
        if (!drawn()) return reportCreation(state, scenario);
        state.counters["draws_med"] = median(draws_);
        state.counters["draws_max"] = *std::max_element(draws_.begin(), draws_.end());
        state.counters["step_med_ms"] = median(stepMs_);
        state.counters["step_worst_ms"] = *std::max_element(stepMs_.begin(), stepMs_.end());
        state.counters["peak_MB"] = peakMemoryMb();
        state.counters["texture_MB"] = textureMb();
        print(scenario, textureMb(), peakMemoryMb());
    }
    // One summary line, and the samples for the report's plot.
    void print(const std::string& scenario, double textureMb, double peakMb) const {
        if (ms_.empty()) return;
        const size_t worst = size_t(std::max_element(ms_.begin(), ms_.end()) - ms_.begin());
        std::printf("game-bench: %-26s n=%-4zu median_ms=%.3f worst_ms=%.3f (sample %zu) "
                    "step_median_ms=%.3f step_worst_ms=%.3f draws_med=%.0f draws_max=%.0f "
                    "texture_MB=%.1f peak_MB=%.1f\n",
                    scenario.c_str(), ms_.size(), median(ms_), ms_[worst], worst, median(stepMs_),
                    *std::max_element(stepMs_.begin(), stepMs_.end()), median(draws_),
                    *std::max_element(draws_.begin(), draws_.end()), textureMb, peakMb);
        writeSamples(scenario.c_str(), ms_, stepMs_, draws_);
        std::fflush(stdout);
    }

  private:
    bool drawn() const { return *std::max_element(draws_.begin(), draws_.end()) > 0; }
    void reportCreation(benchmark::State& state, const char* scenario) const {
        const double worst = *std::max_element(ms_.begin(), ms_.end());
        state.counters["median_ms"] = median(ms_);
        state.counters["worst_ms"] = worst;
        state.counters["peak_MB"] = peakMemoryMb();
        std::printf("game-bench: %-26s n=%-4zu median_ms=%.3f worst_ms=%.3f peak_MB=%.1f\n",
                    scenario, ms_.size(), median(ms_), worst, peakMemoryMb());
        std::fflush(stdout);
    }
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::vector<double> ms_;
    std::vector<double> draws_;
    std::vector<double> stepMs_;
};

// Booting and finding things -----------------------------------------------------------------

// Boots the game as `qorvash --headless` does and hands the player to `play`. The game's log
// lines are not echoed, so the frames time the game and not the terminal.
void withGame(benchmark::State& state, const std::function<void(HeadlessDriver&)>& play,
              bool colourOnlyContext = false) {
    resetPeakMemory();
    engine::UserDefault::reset();
    runner::Options options;
    options.mode = runner::Mode::Autoplay;
    options.colourOnlyContext = colourOnlyContext;
    const int code =
        runner::runHeadless(options, [&play](HeadlessDriver& driver, runner::ScriptedWorld&) {
            engine::setLogEcho(false);
            play(driver);
            return 0;
        });
    engine::setLogEcho(true);
    if (code != 0) state.SkipWithError("the game could not be launched headless");
}

// The middle of the front-most shown node drawing `picture` (a name or a prefix ending in
// '*'), inside `area` (the design frame by default).
std::optional<engine::Vec2> middleOf(const HeadlessDriver& driver, const std::string& picture,
                                     std::optional<engine::Rect> area = std::nullopt) {
    const std::optional<engine::NodeInfo> node = driver.find(picture, area);
    if (!node) return std::nullopt;
    return engine::Vec2{node->box.midX(), node->box.midY()};
}

// The home screen with its entrance over, as the built-in player reaches it; false when it
// never came.
bool reachHome(HeadlessDriver& driver) {
    return runner::Autoplay(driver).reach("Main_Screen");
}

// The skewer stage, entered through the play button, with its strip shown.
bool reachSkewer(HeadlessDriver& driver) {
    return runner::Autoplay(driver).reach("view_1");
}

// Timed frames -------------------------------------------------------------------------------

// One scenario's frames: `prepare` runs untimed before frame i (finding where to touch);
// `input` runs inside frame i's time, before the Director's step, as a platform view would.
struct Script {
    std::function<void(int)> prepare = [](int) {};
    std::function<void(int)> input = [](int) {};
};

void timeFrames(benchmark::State& state, HeadlessDriver& driver, const Script& script,
                const char* scenario) {
    const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // Frames drawn while reaching the moment are queued in the rasteriser, unread: they are
    // finished here, or the first timed frame would pay for all of them.
    finishDrawing(*renderer);
    FrameLog log;
    int frame = 0;
    for (auto _ : state) {
        script.prepare(frame);
        const uint64_t swaps = framesSwapped();
        const Clock::time_point start = Clock::now();
        script.input(frame);
        driver.step();
        const double stepped =
            std::chrono::duration<double>(Clock::now() - start).count() - frameWait(swaps);
        finishDrawing(*renderer);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        log.add(seconds, renderer->getStats().drawCalls, stepped);
        ++frame;
    }
    log.report(state, scenario);
}

// Main_Screen: the entrance, then the play button tapped, with fire, shine and celebration ---

constexpr int kEntranceLead = 114; // frames after the screen appears, just before the slide-in
constexpr int kPlayTapFrame = 36;  // the slide is over
constexpr int kCelebration = 46;   // frames of the burst before the screen leaves
constexpr int kEntranceFrames = kPlayTapFrame + kCelebration;
constexpr int kLeaveFrames = 70; // the next stage built, then the one-second fade

void BM_HomeEntrance(benchmark::State& state) {
    withGame(state, [&state](HeadlessDriver& driver) {
        if (!driver.waitForScene("Main_Screen", kSceneWait))
            return state.SkipWithError("no Main_Screen");
        driver.step(kEntranceLead);
        engine::Vec2 play{425, 600};
        Script script;
        script.prepare = [&driver, &play](int frame) {
            if (frame == kPlayTapFrame) play = middleOf(driver, "play.png").value_or(play);
        };
        script.input = [&driver, &play](int frame) {
            if (frame == kPlayTapFrame) driver.touch(TouchPhase::Began, play);
            if (frame == kPlayTapFrame + 1) driver.touch(TouchPhase::Ended, play);
        };
        timeFrames(state, driver, script, "Main_Screen entrance");
    });
}

// The frame that builds view_1 inside the home screen's timer, then both scenes in the fade.
void BM_HomeLeave(benchmark::State& state) {
    withGame(state, [&state](HeadlessDriver& driver) {
        if (!reachHome(driver)) return state.SkipWithError("no Main_Screen");
        const std::optional<engine::Vec2> play = middleOf(driver, "play.png");
        if (!play) return state.SkipWithError("no play button");
        driver.tap(*play);
        driver.step(kCelebration);
        timeFrames(state, driver, Script{}, "Main_Screen to view_1");
    });
}

// view_1: the strip swiped to its second page and gliding, then a piece dragged to the stick --

constexpr engine::Vec2 kStripGap{322, 400}; // between the plates' columns, on the strip
constexpr engine::Rect kStrip{{0, 103}, {640, 430}};
constexpr engine::Vec2 kStick{320, 805};
constexpr int kSwipeFrames = 15;
constexpr float kSwipeStep = 20;
constexpr int kPickFrame = 41;  // the strip has settled
constexpr int kDragFrames = 30; // half a second to the stick
constexpr int kLanding = 44;    // the piece slides to its slot
constexpr int kSkewerFrames = kPickFrame + kDragFrames + 1 + kLanding;

engine::Vec2 swipePoint(int frame) {
    return {kStripGap.x - kSwipeStep * float(std::min(frame, kSwipeFrames)), kStripGap.y};
}

engine::Vec2 dragPoint(engine::Vec2 from, int frame) {
    const float t = float(std::min(frame - kPickFrame, kDragFrames)) / float(kDragFrames);
    return from + (kStick - from) * t;
}

void skewerInput(HeadlessDriver& driver, engine::Vec2 piece, int frame) {
    if (frame == 0) driver.touch(TouchPhase::Began, kStripGap);
    if (frame > 0 && frame <= kSwipeFrames) driver.touch(TouchPhase::Moved, swipePoint(frame));
    if (frame == kSwipeFrames + 1) driver.touch(TouchPhase::Ended, swipePoint(frame));
    if (frame == kPickFrame) driver.touch(TouchPhase::Began, piece);
    if (frame > kPickFrame && frame <= kPickFrame + kDragFrames)
        driver.touch(TouchPhase::Moved, dragPoint(piece, frame));
    if (frame == kPickFrame + kDragFrames + 1) driver.touch(TouchPhase::Ended, kStick);
}

void BM_SkewerStripAndDrag(benchmark::State& state) {
    withGame(state, [&state](HeadlessDriver& driver) {
        if (!reachSkewer(driver)) return state.SkipWithError("no view_1");
        engine::Vec2 piece = kStripGap;
        Script script;
        script.prepare = [&driver, &piece](int frame) {
            if (frame == kPickFrame)
                piece = middleOf(driver, "view_1_dish_item_1_*", kStrip).value_or(piece);
        };
        script.input = [&driver, &piece](int frame) { skewerInput(driver, piece, frame); };
        timeFrames(state, driver, script, "view_1 strip and drag");
    });
}

// The settings panel unfolding over view_1, with its jelly effect -----------------------------

constexpr int kPanelFrames = 42;

void BM_SettingsUnfold(benchmark::State& state) {
    withGame(state, [&state](HeadlessDriver& driver) {
        if (!reachSkewer(driver)) return state.SkipWithError("no view_1");
        const std::optional<engine::Vec2> button = middleOf(driver, "setting_1.png");
        if (!button) return state.SkipWithError("no settings button");
        Script script;
        script.input = [&driver, &button](int frame) {
            if (frame == 0) driver.touch(TouchPhase::Began, *button);
            if (frame == 1) driver.touch(TouchPhase::Ended, *button);
        };
        timeFrames(state, driver, script, "SettingPanel unfold");
    });
}

// The whole play, frame by frame ---------------------------------------------------------------

// Every frame of the built-in player's play, under the scene on screen. A scene change is the
// frame that builds the next scene, the fade's frames and the next scene's first frame, under
// "A to B". Texture and resident memory are the largest seen at the frames' ends.
class PlayFrames {
  public:
    explicit PlayFrames(engine::Renderer& renderer) : renderer_(renderer) {}

    // Every frame is drawn, whatever the driver would draw.
    void observe(bool done) {
        if (!done) {
            renderer_.setDrawEveryFrame(true);
            swaps_ = framesSwapped();
            start_ = Clock::now();
            return;
        }
        Frame frame;
        frame.stepped =
            std::chrono::duration<double>(Clock::now() - start_).count() - frameWait(swaps_);
        finishDrawing(renderer_);
        frame.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        frame.draws = renderer_.getStats().drawCalls;
        const engine::Director* director = engine::Director::getInstance();
        const engine::Scene* running = director->getRunningScene();
        frame.scene = running ? running->screenName() : "";
        frame.changing = director->isInTransition();
        frame.textureMb = textureMb();
        frame.residentMb = statusMb("VmRSS:");
        place(frame);
    }

    void finish() {
        if (held_) file(held_->scene, *held_);
        held_.reset();
        // Apart from the scenarios' names, which the report's plots are grouped by.
        for (const auto& [label, log] : logs_)
            log.log.print("play: " + label, log.textureMb, log.residentMb);
    }

    size_t frames() const { return count_; }

  private:
    struct Frame {
        std::string scene;
        bool changing = false;
        double seconds = 0, stepped = 0, textureMb = 0, residentMb = 0;
        uint32_t draws = 0;
    };
    struct Log {
        FrameLog log;
        double textureMb = 0, residentMb = 0;
    };

    // A frame is filed once the next shows whether it built a new scene.
    void place(const Frame& frame) {
        ++count_;
        const bool newScene = held_ && frame.scene != held_->scene && change_.empty();
        if (frame.changing || newScene) {
            if (change_.empty() && held_) {
                from_ = held_->scene;
                change_.push_back(*held_);
                held_.reset();
            }
            change_.push_back(frame);
            if (frame.changing) return;
        }
        if (!change_.empty()) {
            if (!frame.changing && !newScene) change_.push_back(frame);
            for (const Frame& f : change_)
                file(from_ + " to " + frame.scene, f);
            change_.clear();
            held_.reset();
            return;
        }
        if (held_) file(held_->scene, *held_);
        held_ = frame;
    }

    void file(const std::string& label, const Frame& frame) {
        Log& log = logs_[label.empty() ? "(no scene)" : label];
        log.log.add(frame.seconds, frame.draws, frame.stepped);
        log.textureMb = std::max(log.textureMb, frame.textureMb);
        log.residentMb = std::max(log.residentMb, frame.residentMb);
    }

    engine::Renderer& renderer_;
    Clock::time_point start_;
    uint64_t swaps_ = 0;
    std::optional<Frame> held_;
    std::vector<Frame> change_;
    std::string from_;
    std::map<std::string, Log> logs_;
    size_t count_ = 0;
};

// The built-in player's whole play, every frame drawn and timed; one iteration.
void BM_AutoplayScenes(benchmark::State& state) {
    withGame(state, [&state](HeadlessDriver& driver) {
        const std::filesystem::path shots =
            std::filesystem::temp_directory_path() / "qorvash-bench-shots";
        std::filesystem::create_directories(shots);
        driver.setOutputFolder(shots.string() + "/");
        PlayFrames frames(*engine::Director::getInstance()->getRenderer());
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            driver.setFrameObserver([&frames](bool done) { frames.observe(done); });
            runner::Autoplay(driver).play();
            driver.setFrameObserver(nullptr);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
        frames.finish();
        state.counters["frames"] = double(frames.frames());
        state.counters["peak_MB"] = peakMemoryMb();
        std::filesystem::remove_all(shots);
    });
}

// A long run: 10 000 frames of the home screen (fire, shine, the cook's wave and blink), each
// drawn, none read back; its resident memory after 100 frames and after all of them.
constexpr int kLongRunFrames = 10000;
constexpr int kLongRunEarly = 100;

void BM_LongRunMemory(benchmark::State& state) {
    withGame(state, [&state](HeadlessDriver& driver) {
        if (!reachHome(driver)) return state.SkipWithError("no Main_Screen");
        engine::Renderer& renderer = *engine::Director::getInstance()->getRenderer();
        driver.setFrameObserver([&renderer](bool done) {
            if (!done) renderer.setDrawEveryFrame(true);
        });
        double early = 0;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            driver.step(kLongRunEarly);
            early = statusMb("VmRSS:");
            driver.step(kLongRunFrames - kLongRunEarly);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
        driver.setFrameObserver(nullptr);
        const double late = statusMb("VmRSS:");
        state.counters["rss_100_MB"] = early;
        state.counters["rss_10000_MB"] = late;
        std::printf("game-bench: %-26s frames=%d rss_after_100_MB=%.1f rss_after_10000_MB=%.1f "
                    "growth_MB=%.1f peak_MB=%.1f\n",
                    "long run (home screen)", kLongRunFrames, early, late, late - early,
                    peakMemoryMb());
        std::fflush(stdout);
    });
}

// Opaque pictures drawn unblended, against the same pictures blended ---------------------------

// Each stage's frames with its opaque pictures unblended, as the game draws them, and with
// every such picture at opacity 254, which draws the same picture through blending. Blocks of
// both alternate, so that a change of load falls on both; the gain is blended over unblended.
constexpr int kOpaqueSettle = 30;
constexpr int kOpaqueBlock = 30;
constexpr int kOpaqueBlocks = 4;

// The sprites of opaque pictures at full opacity under `node`.
void collectOpaque(engine::Node* node, std::vector<engine::Sprite*>& found) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite && sprite->getTexture() && sprite->getTexture()->isOpaque() &&
        sprite->getOpacity() == 255)
        found.push_back(sprite);
    for (engine::Node* child : node->getChildren())
        collectOpaque(child, found);
}

// The median frame of one block, rasteriser included.
double timeBlock(HeadlessDriver& driver, const engine::Renderer& renderer) {
    std::vector<double> ms;
    for (int i = 0; i < kOpaqueBlock; ++i) {
        const Clock::time_point start = Clock::now();
        driver.step();
        finishDrawing(renderer);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void timeOpaqueStages(benchmark::State& state, const char* context) {
    static constexpr std::pair<const char*, engine::Scene* (*)()> kStages[] = {
        {"Main_Screen", &Main_Screen::createScene},
        {"view_1", &view_1::createScene},
        {"view_1_1", &view_1_1::createScene},
        {"view_2", &view_2::createScene},
        {"view_3", &view_3::createScene}};
    withGame(
        state,
        [&state, context](HeadlessDriver& driver) {
            engine::Director* director = engine::Director::getInstance();
            engine::Renderer& renderer = *director->getRenderer();
            driver.setFrameObserver([&renderer](bool done) {
                if (!done) renderer.setDrawEveryFrame(true);
            });
            for (auto _ : state) {
                for (const auto& [name, create] : kStages) {
                    director->replaceScene(create());
                    driver.step(kOpaqueSettle);
                    finishDrawing(renderer);
                    std::vector<engine::Sprite*> opaque;
                    collectOpaque(director->getRunningScene(), opaque);
                    std::vector<double> unblended, blended;
                    for (int b = 0; b < kOpaqueBlocks; ++b) {
                        for (engine::Sprite* sprite : opaque)
                            sprite->setOpacity(255);
                        unblended.push_back(timeBlock(driver, renderer));
                        for (engine::Sprite* sprite : opaque)
                            sprite->setOpacity(254);
                        blended.push_back(timeBlock(driver, renderer));
                    }
                    for (engine::Sprite* sprite : opaque)
                        sprite->setOpacity(255);
                    std::sort(unblended.begin(), unblended.end());
                    std::sort(blended.begin(), blended.end());
                    const double a = unblended[unblended.size() / 2];
                    const double b = blended[blended.size() / 2];
                    std::printf("game-bench: opaque %-11s %-18s pictures=%zu unblended_ms=%.3f "
                                "blended_ms=%.3f gain=%.2f\n",
                                name, context, opaque.size(), a, b, b / a);
                    std::fflush(stdout);
                }
            }
            driver.setFrameObserver(nullptr);
        },
        std::strcmp(context, "colour-only") == 0);
}

void BM_OpaqueUnblendedGameContext(benchmark::State& state) {
    timeOpaqueStages(state, "depth-stencil");
}
void BM_OpaqueUnblendedColourOnly(benchmark::State& state) {
    timeOpaqueStages(state, "colour-only");
}
BENCHMARK(BM_OpaqueUnblendedGameContext)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpaqueUnblendedColourOnly)->Iterations(1)->Unit(benchmark::kMillisecond);

// Scene creation -----------------------------------------------------------------------------

enum class Textures { Cold, Cached };

// The scene of the last iteration goes untimed: its timers and listeners, then the object.
void dropScene(engine::Scene*& scene) {
    if (!scene) return;
    scene->cleanup();
    std::exchange(scene, nullptr)->release();
    engine::AutoreleasePool::instance().drain();
}

// Made with no scene running: a cold creation decodes and uploads every picture it shows.
void timeCreation(benchmark::State& state, engine::Scene* (*create)(), Textures textures,
                  const char* scenario) {
    engine::Director::getInstance()->reset();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    FrameLog log;
    engine::Scene* scene = nullptr;
    // A cached creation finds the pictures of one made before.
    if (textures == Textures::Cached) {
        scene = create();
        scene->retain();
    }
    for (auto _ : state) {
        dropScene(scene);
        if (textures == Textures::Cold) engine::TextureCache::getInstance()->removeUnusedTextures();
        const Clock::time_point start = Clock::now();
        scene = create();
        scene->retain();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        log.add(seconds, 0);
    }
    dropScene(scene);
    log.report(state, scenario);
}

} // namespace

BENCHMARK(BM_HomeEntrance)
    ->Iterations(kEntranceFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeLeave)->Iterations(kLeaveFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkewerStripAndDrag)
    ->Iterations(kSkewerFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayScenes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongRunMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsUnfold)
    ->Iterations(kPanelFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

namespace {

struct Creation {
    const char* name;
    engine::Scene* (*create)();
    Textures textures;
};

constexpr Creation kCreations[] = {
    {"SplashScreen create cold", &SplashScreen::createScene, Textures::Cold},
    {"SplashScreen create cached", &SplashScreen::createScene, Textures::Cached},
    {"Main_Screen create cold", &Main_Screen::createScene, Textures::Cold},
    {"Main_Screen create cached", &Main_Screen::createScene, Textures::Cached},
    {"view_1 create cold", &view_1::createScene, Textures::Cold},
    {"view_1 create cached", &view_1::createScene, Textures::Cached},
    {"view_1_1 create cold", &view_1_1::createScene, Textures::Cold},
    {"view_1_1 create cached", &view_1_1::createScene, Textures::Cached},
    {"view_2 create cold", &view_2::createScene, Textures::Cold},
    {"view_2 create cached", &view_2::createScene, Textures::Cached},
    {"view_3 create cold", &view_3::createScene, Textures::Cold},
    {"view_3 create cached", &view_3::createScene, Textures::Cached},
};
constexpr int kCreationRuns = 30;

const bool kCreationsRegistered = [] {
    for (const Creation& creation : kCreations) {
        benchmark::RegisterBenchmark(creation.name,
                                     [creation](benchmark::State& state) {
                                         withGame(state, [&](HeadlessDriver&) {
                                             timeCreation(state, creation.create, creation.textures,
                                                          creation.name);
                                         });
                                     })
            ->Iterations(kCreationRuns)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
