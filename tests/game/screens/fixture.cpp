// The screens' test fixture.
#include "tests/game/screens/fixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"

void ScreensFixture::SetUp() {
    GameFixture::SetUp();
    // The screens run on a view of the launch's window, as in the game; touches reach them
    // through its conversion.
    openView();
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
    engine::Application::setUrlOpener([this](const std::string& url) {
        links_.push_back(url);
        return true;
    });
}

void ScreensFixture::TearDown() {
    GameFixture::TearDown();
    engine::Application::setUrlOpener(nullptr);
}

void ScreensFixture::run(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    start_ = engine::Director::getInstance()->getTotalTime();
    step();
}

double ScreensFixture::sinceStart() const {
    return engine::Director::getInstance()->getTotalTime() - start_;
}

void ScreensFixture::advanceTo(double seconds) {
    advance(seconds - sinceStart());
}

engine::Node* ScreensFixture::firstLayer() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}
