// Playing scenario commands.
#include "runner/ScenarioPlayer.h"

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/render/FrameCapture.h"
#include "game/bridge/HostActivity.h"
#include "runner/ScriptedWorld.h"

#include <thread>

namespace runner {
namespace {

// Carries out parsed commands one at a time against the running game. play() hands each command to
// run(), which passes touches and waits to runTouchOrTime() and the rest to the application, the
// host, the plug-ins or the driver. The Outcome that comes back decides whether play() goes on,
// stops with 0 or stops with 1. The words and numbers are indexed without checks, so commands must
// have the shape that parseScenario() gives them.
engine::Vec2 point(const Command& command, size_t first = 0) {
    return {command.numbers[first], command.numbers[first + 1]};
}

// How long a `wait-for` line waits for the stage before the run fails.
constexpr double kWaitForLimit = 30.0;

engine::TouchPhase phaseOf(CommandKind kind) {
    if (kind == CommandKind::Down) return engine::TouchPhase::Began;
    // Everything but Down and Move ends the touch; the one caller passes only Down, Move and Up.
    return kind == CommandKind::Move ? engine::TouchPhase::Moved : engine::TouchPhase::Ended;
}

} // namespace

int ScenarioPlayer::play(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        const Outcome outcome = run(command);
        // A quit gives the same exit code as reaching the end; the commands after it are not run.
        if (outcome == Outcome::Quit) return 0;
        // The driver's log line has said what was not written and why.
        if (outcome == Outcome::Failed) return 1;
    }
    return 0;
}

ScenarioPlayer::Outcome ScenarioPlayer::runTouchOrTime(const Command& command) {
    switch (command.kind) {
    case CommandKind::Wait:
        driver_.wait(command.numbers[0]);
        break;
    case CommandKind::WaitFor:
        // Returned directly, because a wait that times out must fail the run, unlike the other
        // steps here.
        return waitFor(command.words[0]);
    case CommandKind::Tap:
        driver_.tap(point(command));
        break;
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
        driver_.touch(phaseOf(command.kind), point(command), command.touchId);
        break;
    // For "drag 10 20 30 40 0.5" the numbers give the start (10, 20), the end (30, 40) and a
    // duration of 0.5 seconds.
    case CommandKind::Drag:
        // A script's drag is a whole gesture, so two in a row are two.
        driver_.drag(point(command), point(command, 2), command.numbers[4]);
        driver_.touch(engine::TouchPhase::Ended, point(command, 2));
        break;
    // Not reached through run(), which forwards only the kinds listed above.
    default:
        break;
    }
    return Outcome::Next;
}

ScenarioPlayer::Outcome ScenarioPlayer::run(const Command& command) {
    switch (command.kind) {
    case CommandKind::Wait:
    case CommandKind::WaitFor:
    case CommandKind::Tap:
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Drag:
        return runTouchOrTime(command);
    case CommandKind::Key:
        // The parser has already refused names that give kNone.
        driver_.key(engine::keyCodeFromName(command.words[0]));
        break;
    case CommandKind::Background:
        engine::Application::getInstance()->applicationDidEnterBackground();
        break;
    case CommandKind::Foreground:
        engine::Application::getInstance()->applicationWillEnterForeground();
        break;
    case CommandKind::Host:
        hostCallback(command.words[0]);
        break;
    case CommandKind::HostResult:
        world_.host.setResult(command.words[0], command.flag);
        break;
    case CommandKind::HostMissing:
        world_.host.removeMethod(command.words[0]);
        break;
    case CommandKind::AdsReceived:
    case CommandKind::AdsFailed:
    case CommandKind::AdsAvailable:
        ads(command);
        break;
    case CommandKind::Review:
        review(command.words[0]);
        break;
    case CommandKind::CaptureFail:
        engine::failNextCapture();
        break;
    case CommandKind::Shot:
        // A file that could not be written ends the run with exit code 1.
        return driver_.shot(command.words[0]) ? Outcome::Next : Outcome::Failed;
    case CommandKind::Dump:
        return driver_.dump(command.words[0]) ? Outcome::Next : Outcome::Failed;
    case CommandKind::Quit:
        return Outcome::Quit;
    }
    return Outcome::Next;
}

// `touch` waits for the running stage's touch gate to open, any other word for its play state.
ScenarioPlayer::Outcome ScenarioPlayer::waitFor(const std::string& what) {
    // Since "touch" is taken as the gate, a play state of that name cannot be waited for.
    const bool came = what == "touch" ? driver_.waitForTouch(kWaitForLimit)
                                      : driver_.waitForPlay(what, kWaitForLimit);
    if (came) return Outcome::Next;
    // The scene may have no play state at all, and the log line then says so instead of naming
    // one. It reads like "wait-for touch: not within 30 s (...)".
    const std::optional<engine::PlayState> play = driver_.playState();
    engine::log("scenario: wait-for %s: not within %.0f s (%s is %s)", what.c_str(), kWaitForLimit,
                driver_.runningScene().c_str(),
                play ? play->state.c_str() : "without a play state");
    return Outcome::Failed;
}

// The host calls its native methods on a thread of its own; the game must bring the work
// to the main thread, so the call is made from another thread here too.
void ScenarioPlayer::hostCallback(const std::string& name) const {
    const HostActivity::Callback* callback = HostActivity::findCallback(name);
    // Scripts with unknown names are refused while parsing, so this catches commands built in
    // another way.
    if (!callback) {
        engine::log("scenario: the host has no callback %s", name.c_str());
        return;
    }
    // join() keeps the order of the script: the callback has returned before the next command
    // starts. This thread is blocked meanwhile, so a callback that waited for it to do work would
    // hang the run.
    std::thread(callback->run).join();
}

void ScenarioPlayer::ads(const Command& command) const {
    const std::string& name = command.words[0];
    if (command.kind == CommandKind::AdsReceived) world_.ads.receive(name);
    // Only a failure has a second word, the error text that the parser joined into one string.
    if (command.kind == CommandKind::AdsFailed) world_.ads.fail(name, command.words[1]);
    if (command.kind == CommandKind::AdsAvailable) world_.ads.setAvailable(name, command.flag);
}

void ScenarioPlayer::review(const std::string& answer) const {
    // "display" reports that the prompt was shown, while the other words answer it. What matches
    // none of the three tests counts as Later; from a parsed script that can only be "later".
    if (answer == "display") return world_.rating.display();
    if (answer == "rate") return world_.rating.answer(plugins::RatingAnswer::Rate);
    if (answer == "decline") return world_.rating.answer(plugins::RatingAnswer::Decline);
    world_.rating.answer(plugins::RatingAnswer::Later);
}

} // namespace runner
