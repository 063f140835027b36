// Scene replacement through the engine's fade transition, once the next screen's files are in.
#include "game/base/SceneChange.h"

#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "game/base/ScreenPictures.h"

namespace {

// The scheduler's target for the one change that waits for its files.
const char kWaitingChange = 0;
constexpr char kWaitingKey[] = "changeScreen";

// Every file is asked about, so that a page fetches all those still coming next.
bool filesComing(const std::string& screen) {
    bool coming = false;
    for (const std::string& name : screenTextureFiles(screen))
        coming = engine::FileUtils::getInstance()->isArriving(name) || coming;
    return coming;
}

} // namespace

void changeScreen(const std::string& screen, std::function<engine::Scene*()> build,
                  float duration) {
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->unschedule(&kWaitingChange, kWaitingKey);
    if (filesComing(screen)) {
        director->getScheduler()->scheduleOnce(
            &kWaitingChange, kWaitingKey, [=] { changeScreen(screen, build, duration); }, 0, false);
        return;
    }
    engine::Scene* next = build();
    director->replaceScene(duration > 0 ? engine::TransitionFade::create(duration, next) : next);
}
