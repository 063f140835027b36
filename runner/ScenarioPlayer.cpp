// Playing scenario commands.
#include "runner/ScenarioPlayer.h"

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/bridge/HostActivity.h"
#include "plugins/ScriptedAds.h"
#include "plugins/ScriptedRatingPrompt.h"
#include "runner/SceneDump.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace runner {
namespace {

int framesFor(double seconds) {
    return int(std::lround(seconds / engine::Director::getInstance()->getAnimationInterval()));
}

engine::Vec2 point(const Command& command, size_t first = 0) {
    return {command.numbers[first], command.numbers[first + 1]};
}

std::vector<uint8_t> opaquePng(const engine::Image& frame) {
    std::vector<uint8_t> rgba = frame.pixels();
    // The screen is opaque, whatever blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return engine::Image(frame.width(), frame.height(), std::move(rgba)).encodePng();
}

} // namespace

void ScenarioPlayer::play(const std::vector<Command>& commands) {
    for (const Command& command : commands)
        if (!run(command)) return;
}

bool ScenarioPlayer::run(const Command& command) {
    switch (command.kind) {
    case CommandKind::Wait:
        wait(command.numbers[0]);
        break;
    case CommandKind::Tap:
        tap(point(command));
        break;
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
        touch(command.kind, point(command), command.touchId);
        break;
    case CommandKind::Drag:
        drag(point(command), point(command, 2), command.numbers[4]);
        break;
    case CommandKind::Key:
        key(engine::keyCodeFromName(command.words[0]));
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
        targets_.host->setResult(command.words[0], command.flag);
        break;
    case CommandKind::HostMissing:
        targets_.host->removeMethod(command.words[0]);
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
        shot(command.words[0]);
        break;
    case CommandKind::Dump:
        dump(command.words[0]);
        break;
    case CommandKind::Quit:
        return false;
    }
    return true;
}

// Only the last frame of a command is drawn for sure: it is the one a `shot` may look at.
void ScenarioPlayer::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (targets_.renderer) targets_.renderer->setDrawEveryFrame(i == frames - 1);
        engine::Director::getInstance()->step();
    }
}

void ScenarioPlayer::wait(double seconds) {
    step(framesFor(seconds));
}

void ScenarioPlayer::tap(engine::Vec2 at) {
    touch(CommandKind::Down, at);
    step();
    touch(CommandKind::Up, at);
}

void ScenarioPlayer::touch(CommandKind phase, engine::Vec2 at, int id) {
    const engine::Vec2 p = toView(at);
    if (phase == CommandKind::Down) input_.handleTouchesBegin(1, &id, &p.x, &p.y);
    if (phase == CommandKind::Move) input_.handleTouchesMove(1, &id, &p.x, &p.y);
    if (phase == CommandKind::Up) input_.handleTouchesEnd(1, &id, &p.x, &p.y);
}

void ScenarioPlayer::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    touch(CommandKind::Down, from);
    const int frames = std::max(1, framesFor(seconds));
    for (int i = 1; i <= frames; ++i) {
        step();
        touch(CommandKind::Move, from + (to - from) * (float(i) / float(frames)));
    }
}

void ScenarioPlayer::key(int keyCode) {
    input_.handleKey(keyCode, true);
    input_.handleKey(keyCode, false);
}

bool ScenarioPlayer::shot(const std::string& file) const {
    const std::string path = outputPath(file);
    if (!targets_.renderer) {
        engine::log("shot: no renderer, %s not written", path.c_str());
        return false;
    }
    targets_.view->makeCurrent();
    const engine::Image frame = engine::readPixels(targets_.renderer->getFrameTarget());
    if (frame.empty()) {
        engine::log("shot: no frame drawn yet, %s not written", path.c_str());
        return false;
    }
    const std::vector<uint8_t> png = opaquePng(frame);
    return !png.empty() && engine::FileUtils::getInstance()->writeFileAtomically(path, png);
}

bool ScenarioPlayer::dump(const std::string& file) const {
    const SceneInfo scene = describeScene(engine::Director::getInstance()->getRunningScene());
    return engine::FileUtils::getInstance()->writeFileAtomically(outputPath(file),
                                                                 sceneJson(scene));
}

engine::Vec2 ScenarioPlayer::toView(engine::Vec2 design) const {
    return targets_.view->designToView(design);
}

std::string ScenarioPlayer::outputPath(const std::string& file) const {
    if (file.empty() || file[0] == '/' || targets_.shotsDir.empty()) return file;
    return targets_.shotsDir + "/" + file;
}

// The host calls its native methods on a thread of its own; the game must bring the work
// to the main thread, so the call is made from another thread here too.
void ScenarioPlayer::hostCallback(const std::string& name) const {
    const HostActivity::Callback* callback = HostActivity::findCallback(name);
    if (!callback) {
        engine::log("scenario: the host has no callback %s", name.c_str());
        return;
    }
    std::thread(callback->run).join();
}

void ScenarioPlayer::ads(const Command& command) const {
    const std::string& name = command.words[0];
    if (command.kind == CommandKind::AdsReceived) targets_.ads->receive(name);
    if (command.kind == CommandKind::AdsFailed) targets_.ads->fail(name, command.words[1]);
    if (command.kind == CommandKind::AdsAvailable) targets_.ads->setAvailable(name, command.flag);
}

void ScenarioPlayer::review(const std::string& answer) const {
    if (answer == "display") return targets_.rating->display();
    if (answer == "rate") return targets_.rating->answer(plugins::RatingAnswer::Rate);
    if (answer == "decline") return targets_.rating->answer(plugins::RatingAnswer::Decline);
    targets_.rating->answer(plugins::RatingAnswer::Later);
}

} // namespace runner
