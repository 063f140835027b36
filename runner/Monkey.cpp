// The monkey's events, its bursts across the screens, and the line that names its seed when
// the run dies.
#include "runner/Monkey.h"

#include "engine/core/Trace.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDump.h"
#include "game/bridge/HostActivity.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessRunner.h"
#include "runner/ScenarioPlayer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QORVASH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// Tested in a nested #if because a preprocessor without __has_feature could not parse the call,
// even behind a defined() in the same condition.
#define QORVASH_SANITIZED 1
#endif
#endif
#ifdef QORVASH_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace runner {
namespace {

constexpr float kFrameWidth = 640, kFrameHeight = 1136;
// The screens the bursts start on, in the order the game reaches them; those this build does
// not have yet leave the burst wherever the built-in player stopped.
const char* const kScreens[] = {"Main_Screen", "view_1", "view_1_1", "view_2", "view_3"};
constexpr int kScreenCount = int(sizeof kScreens / sizeof kScreens[0]);
constexpr int kBurstMin = 20, kBurstMax = 120;
// A burst whose events took the game off its screen ends this many events later, so the screens
// deep in the game get as many events as the home screen the game keeps falling back to.
constexpr uint32_t kEventsAway = 10;

// What the death line says; filled before the run, read by a signal handler.
char deathLine[160] = "";

// Runs inside a signal handler, so it only calls write on text formatted beforehand; stdio and
// allocation are not allowed there. An empty line means there is no run to speak of.
void sayWhoDied() {
    if (deathLine[0]) (void)!::write(2, deathLine, std::strlen(deathLine));
}

// Putting the default action back before raising the signal again lets the process still die of
// it, so whoever started the run sees the real cause.
void onFatalSignal(int signal) {
    sayWhoDied();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForDeath() {
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onFatalSignal);
#ifdef QORVASH_SANITIZED
    // A sanitizer can end the process after its report without any of the signals above, so the
    // line is hooked in here too.
    __sanitizer_set_death_callback(sayWhoDied);
#endif
}

// A run is a series of bursts: play goes to a screen, then playEvent rolls one event at a time,
// aimed by target, until the burst is spent. Each choice is drawn from random_, so the seed fixes
// the whole sequence; adding, removing or reordering a draw changes what an existing seed replays.
class Monkey {
  public:
    Monkey(engine::HeadlessDriver& driver, ScriptedWorld& world, uint32_t events, uint32_t seed)
        : player_(driver), commands_(driver, world), events_(events), seed_(seed), random_(seed) {}

    void play() {
        watchForDeath();
        std::fprintf(stderr, "monkey: %u events, seed %u\n", events_, seed_);
        while (played_ < events_) {
            // Marked before the trip to the screen as well, since the first trip could die before
            // an event is played. Trips do not count as events.
            markEvent();
            const std::string screen = goToScreen();
            const uint32_t burst = uint32_t(between(kBurstMin, kBurstMax));
            uint32_t away = 0;
            // away counts the events of this burst that ended off the screen, in a row or not. If
            // event 5 leaves for good, away reaches 11 after event 15 and the burst ends there,
            // ten events later.
            for (uint32_t i = 0; i < burst && played_ < events_ && away <= kEventsAway; ++i) {
                playEvent();
                ++played_;
                markEvent();
                away += player_.runningScene() != screen;
            }
        }
        // Cleared so that a crash while the game is being closed is not put down to the monkey.
        deathLine[0] = '\0';
    }

  private:
    // Both ends are included, so a list's last index is its size less one and an empty list must
    // not get this far.
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename List> const auto& pick(const List& list) {
        return list[size_t(between(0, int(std::size(list)) - 1))];
    }

    // played_ counts finished events, while the trace numbers an event as it starts: a line saying
    // "after 41" goes with a last traced event of 42.
    void markEvent() {
        std::snprintf(deathLine, sizeof deathLine,
                      "monkey: died after %u of %u events; replay with --monkey %u --seed %u\n",
                      played_, events_, events_, seed_);
    }

    void trace(const char* op, engine::Vec2 at = {}) const {
        if (!engine::Trace::enabled()) return;
        engine::TraceEvent event("monkey");
        event.add("event", int(played_ + 1)).add("op", op);
        // The zero point stands for no position, so events without one are traced without x and y.
        if (at != engine::Vec2{}) event.add("x", double(at.x)).add("y", double(at.y));
        engine::Trace::emit(std::move(event));
    }

    // Back home from wherever the last burst left the game, then on to a seeded screen; the
    // screen the game is on then.
    std::string goToScreen() {
        // At most three presses of back, each given time to take effect; if home is still not
        // reached, the burst goes on from where the game is.
        for (int tries = 0; tries < 3 && player_.runningScene() != "Main_Screen"; ++tries) {
            player_.key(engine::KeyCode::kBack);
            player_.wait(1.5);
        }
        // In turn from a seeded start, so that a few bursts see every screen.
        const char* screen = kScreens[(firstScreen_ + bursts_++) % kScreenCount];
        if (engine::Trace::enabled())
            engine::Trace::emit(engine::TraceEvent("monkey").add("op", "go").add("screen", screen));
        Autoplay(player_).reach(screen);
        // The scene really reached, not the one asked for, so a burst that could not get to its
        // screen is not counted as away from the start.
        return player_.runningScene();
    }

    // Mostly the middle of something shown, now and then anywhere.
    engine::Vec2 target() {
        if (chance(0.85)) {
            const engine::SceneInfo scene =
                engine::describeScene(engine::Director::getInstance()->getRunningScene());
            std::vector<engine::Vec2> middles;
            for (const engine::NodeInfo& node : scene.nodes) {
                const engine::Vec2 m{node.box.midX(), node.box.midY()};
                // The middle itself must lie in the frame: a box from x 600 to 760 is shown in
                // part, but its middle, 680, is past 640 and it is passed over.
                if (node.shown && !node.box.empty() && m.x >= 0 && m.x <= kFrameWidth && m.y >= 0 &&
                    m.y <= kFrameHeight)
                    middles.push_back(m);
            }
            if (!middles.empty()) return middles[size_t(between(0, int(middles.size()) - 1))];
        }
        // Also reached when nothing qualified above. Braces evaluate left to right, so x is drawn
        // before y whatever the compiler.
        return {uniform(0, kFrameWidth), uniform(0, kFrameHeight)};
    }

    void playEvent() {
        // Each bound is the running total of the weights: of 100 rolls 40 are taps, 25 drags, 4
        // two fingers, 12 waits, 4 back, 2 background, 4 host, 5 ads, 3 review, and 99 alone fails
        // a capture.
        const int roll = between(0, 99);
        if (roll < 40) return tap();
        if (roll < 65) return drag();
        if (roll < 69) return twoFingers();
        if (roll < 81) return wait();
        if (roll < 85) return back();
        if (roll < 87) return backgroundAndBack();
        if (roll < 91) return hostCallback();
        if (roll < 96) return adsAnswer();
        if (roll < 99) return reviewAnswer();
        failNextCapture();
    }

    void tap() {
        const engine::Vec2 at = target();
        trace("tap", at);
        player_.tap(at);
        player_.step(between(1, 20));
    }

    void drag() {
        const engine::Vec2 from = target(), to = target();
        trace("drag", from);
        player_.drag(from, to, uniform(0.05f, 1.0f));
        // About one drag in ten gets no release here, so later events meet a finger that is still
        // down.
        if (chance(0.9)) player_.touch(engine::TouchPhase::Ended, to);
        player_.step(between(1, 20));
    }

    // Both fingers in one touch event, as a phone reports them.
    void twoFingers() {
        const engine::Vec2 a = target(), b = target();
        trace("two_fingers", a);
        player_.touch(engine::TouchPhase::Began, {{0, a}, {1, b}});
        const int moves = between(1, 15);
        for (int i = 0; i < moves; ++i) {
            player_.step();
            // Offsets are taken from the starting points each time, so the fingers jitter within
            // 40 points of them and do not wander off.
            const engine::Vec2 da{uniform(-40, 40), uniform(-40, 40)};
            const engine::Vec2 db{uniform(-40, 40), uniform(-40, 40)};
            player_.touch(engine::TouchPhase::Moved, {{0, a + da}, {1, b + db}});
        }
        // The second finger lifts a frame before the first, so the game sees a single finger left
        // over from the pair.
        player_.touch(engine::TouchPhase::Ended, {{1, b}});
        player_.step();
        player_.touch(engine::TouchPhase::Ended, {{0, a}});
    }

    void wait() {
        trace("wait");
        player_.wait(uniform(0.1f, 2.0f));
    }

    void back() {
        trace("back");
        player_.key(engine::KeyCode::kBack);
        player_.step(between(1, 30));
    }

    void backgroundAndBack() {
        trace("background");
        run(CommandKind::Background);
        player_.step(between(1, 30));
        run(CommandKind::Foreground);
    }

    void hostCallback() {
        trace("host");
        run(CommandKind::Host, {pick(HostActivity::kCallbacks).name});
        player_.step();
    }

    void adsAnswer() {
        static const char* const placements[] = {"home", "gameover"};
        const std::string name = pick(placements);
        trace("ads");
        // Kinds 2 and 3 both set availability, to true and false, so half of these events change
        // what is available and a quarter each receive or fail.
        const int kind = between(0, 3);
        if (kind == 0) run(CommandKind::AdsReceived, {name});
        if (kind == 1) run(CommandKind::AdsFailed, {name, "no fill"});
        if (kind >= 2) run(CommandKind::AdsAvailable, {name}, kind == 2);
        if (chance(0.3))
            run(CommandKind::HostResult, {HostActivity::kShowFullAd.name}, chance(0.5));
        player_.step();
    }

    void reviewAnswer() {
        static const char* const answers[] = {"display", "rate", "decline", "later"};
        trace("review");
        run(CommandKind::Review, {pick(answers)});
        player_.step();
    }

    void failNextCapture() {
        trace("capture_fail");
        run(CommandKind::CaptureFail);
    }

    // Goes through the scenario player, so a monkey's event takes the same path as a script's
    // command.
    void run(CommandKind kind, std::vector<std::string> words = {}, bool flag = false) {
        Command command;
        command.kind = kind;
        command.words = std::move(words);
        command.flag = flag;
        commands_.run(command);
    }

    engine::HeadlessDriver& player_;
    ScenarioPlayer commands_;
    const uint32_t events_;
    const uint32_t seed_;
    std::mt19937 random_;
    uint32_t played_ = 0;
    // Drawn while the object is being built, so it must stay declared after random_. A start of 3
    // visits view_2, view_3, then Main_Screen and on round the list.
    int firstScreen_ = between(0, kScreenCount - 1);
    int bursts_ = 0;
};

} // namespace

void playMonkey(engine::HeadlessDriver& driver, ScriptedWorld& world, uint32_t events,
                uint32_t seed) {
    Monkey(driver, world, events, seed).play();
}

int runMonkey(const Options& options) {
    // The one seed feeds both the engine's random source at boot and the monkey's own choices, so
    // the death line needs to name no other.
    return runHeadless(options, [&options](engine::HeadlessDriver& driver, ScriptedWorld& world) {
        playMonkey(driver, world, options.monkeyEvents, options.seed);
        return 0;
    });
}

} // namespace runner
