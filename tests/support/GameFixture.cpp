// The game's test fixture.
#include "tests/support/GameFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameGlobals.h"
#include "game/bridge/CommanBridge.h"
#include "plugins/Ads.h"
#include "plugins/RatingPrompt.h"

#include <algorithm>
#include <array>

namespace {

// The shared state as the process started; every test begins from it.
struct Globals {
    engine::Size screenSize = ::screenSize;
    bool isMusicOn = ::isMusicOn;
    bool isSoundOn = ::isSoundOn;
    std::array<int, 8> stick_item_main = toArray(::stick_item_main);
    std::array<int, 8> stick_item_sub = toArray(::stick_item_sub);
    int Meet_int = ::Meet_int;
    int Meet_sub_int = ::Meet_sub_int;
    float opacity = ::opacity;
    int adCounter = ::adCounter;
    bool isShareRunning = ::isShareRunning;

    static std::array<int, 8> toArray(const int (&values)[8]) {
        std::array<int, 8> out{};
        std::copy(values, values + 8, out.begin());
        return out;
    }

    void restore() const {
        ::screenSize = screenSize;
        ::isMusicOn = isMusicOn;
        ::isSoundOn = isSoundOn;
        std::copy(stick_item_main.begin(), stick_item_main.end(), ::stick_item_main);
        std::copy(stick_item_sub.begin(), stick_item_sub.end(), ::stick_item_sub);
        ::Meet_int = Meet_int;
        ::Meet_sub_int = Meet_sub_int;
        ::opacity = opacity;
        ::adCounter = adCounter;
        ::isShareRunning = isShareRunning;
    }
};

const Globals kStartingGlobals;

} // namespace

void GameFixture::SetUp() {
    HeadlessFixture::SetUp();
    kStartingGlobals.restore();
    // The bridge lives as long as the process; each test starts it where a launch would.
    CommanBridge::getInstance()->fullAdTurn = 0;
    trace.clear();
}

void GameFixture::TearDown() {
    HeadlessFixture::TearDown();
    // The game's listeners outlive the test's objects; nothing may call them after it.
    plugins::Ads::setListener(nullptr);
    plugins::RatingPrompt::setListener(nullptr);
}

engine::Scene* GameFixture::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

std::string GameFixture::storeLine(const engine::TraceEvent& event) {
    if (event.ev() == "flush") return "flush";
    const engine::TraceValue* value = event.find("value");
    std::string text = event.str("key") + "=";
    if (const bool* b = std::get_if<bool>(value)) return text + (*b ? "true" : "false");
    if (const int64_t* i = std::get_if<int64_t>(value)) return text + std::to_string(*i);
    if (const double* d = std::get_if<double>(value)) return text + engine::jsonNumber(*d);
    return text + event.str("value");
}

std::vector<std::string> GameFixture::storeTrace() const {
    std::vector<std::string> lines;
    for (const engine::TraceEvent& event : trace.events())
        if (event.ev() == "setting" || event.ev() == "flush") lines.push_back(storeLine(event));
    return lines;
}

float GameFixture::storedAdScaleRatio() {
    return engine::UserDefault::getInstance()->getFloatForKey(SettingKey::AdScaleRatio, -1.0f);
}

std::vector<std::string> GameFixture::effects() const {
    std::vector<std::string> files;
    for (const engine::TraceEvent& event : trace.ofType("effect"))
        files.push_back(event.str("file"));
    return files;
}

std::vector<std::string> GameFixture::sceneRequests() const {
    std::vector<std::string> requests;
    for (const engine::TraceEvent& event : trace.ofType("scene")) {
        std::string text = event.str("name") + "/" + event.str("transition");
        if (event.has("duration")) text += "/" + engine::jsonNumber(event.num("duration"));
        requests.push_back(text);
    }
    return requests;
}
