// The game's test fixture.
#include "tests/support/GameFixture.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameReset.h"
#include "game/app/PictureAtlases.h"
#include "game/base/Settings.h"
#include "runner/HeadlessRunner.h"

#include <algorithm>

// Prepares the game's pictures on top of HeadlessFixture, lets tests enter scenes and wait on the
// running stage, and turns trace events into short strings that are easy to compare. A test
// usually enters a scene, drives it through the driver and then reads what the trace gathered.
// Setting up ends with an empty trace, and tearing down ends with a reset of the game, so that one
// test leaves nothing for the next.
void GameFixture::SetUp() {
    HeadlessFixture::SetUp();
    // Read as a launch reads them; the tests enter their scenes without the launch.
    loadPictureAtlases();
    trace.clear();
}

std::string GameFixture::boot(engine::HeadlessRun& run) {
    return runner::bootHeadless(run, "", {QORVASH_ASSETS_DIR}, 1);
}

void GameFixture::TearDown() {
    HeadlessFixture::TearDown();
    // The game's listeners outlive the test's objects; nothing may call them after it.
    resetGame();
}

// Gives the expected pixels of a picture from its file, not from a drawn texture. The name is
// looked up as an atlas frame first and otherwise taken as a file of its own. An empty image comes
// back if decoding yields none or the frame cannot be cut out.
engine::Image GameFixture::packPicture(const std::string& name) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    const std::string file = frame ? frame->texture : name;
    const engine::Image whole =
        engine::Image::decodePng(engine::FileUtils::getInstance()->getDataFromFile(file, engine::FileKind::Picture), file);
    if (!frame || whole.empty()) return whole;
    const int x = int(frame->rect.minX()), y = int(frame->rect.minY());
    const int w = int(frame->rect.size.width), h = int(frame->rect.size.height);
    // A rotated frame lies turned in the atlas, so copying its rows would give the wrong picture.
    // A frame reaching past the edge would read outside the image.
    if (frame->rotated || x + w > whole.width() || y + h > whole.height()) return {};
    std::vector<uint8_t> rgba;
    // Copies row by row, as the atlas is wider than the frame: a frame 10 pixels wide takes 40
    // bytes from each row, starting at its own x.
    for (int row = 0; row < h; ++row)
        rgba.insert(rgba.end(), whole.pixel(x, y + row), whole.pixel(x, y + row) + w * 4);
    return engine::Image(w, h, std::move(rgba));
}

engine::Scene* GameFixture::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

engine::Node* GameFixture::enterScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    // Replacing needs a scene that is already running, so the first scene of a test is started
    // instead.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step();
    // The scene must have at least one child; the first one is handed back.
    return scene->getChildren().front();
}

// Writes a setting as "key=value", for example "isMusicOn=true", and a flush as the bare word.
std::string GameFixture::storeLine(const engine::TraceEvent& event) {
    if (event.ev() == "flush") return "flush";
    const engine::TraceValue* value = event.find("value");
    std::string text = event.str("key") + "=";
    // std::get_if takes a null pointer and returns null, so an event without a value falls through
    // to the last line, as text values do.
    if (const bool* b = std::get_if<bool>(value)) return text + (*b ? "true" : "false");
    if (const int64_t* i = std::get_if<int64_t>(value)) return text + std::to_string(*i);
    if (const double* d = std::get_if<double>(value)) return text + engine::jsonNumber(*d);
    return text + event.str("value");
}

// Settings and flushes stay in trace order, so a test can see which settings were written before a
// flush.
std::vector<std::string> GameFixture::storeTrace() const {
    std::vector<std::string> lines;
    for (const engine::TraceEvent& event : trace.events())
        if (event.ev() == "setting" || event.ev() == "flush") lines.push_back(storeLine(event));
    return lines;
}

float GameFixture::storedAdScaleRatio() {
    // The fallback of -1 lets a test tell a ratio that was not stored from a stored one such as 1.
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
        // Gives "name/transition", with "/0.5" added only when the event carries a duration of
        // 0.5.
        std::string text = event.str("name") + "/" + event.str("transition");
        if (event.has("duration")) text += "/" + engine::jsonNumber(event.num("duration"));
        requests.push_back(text);
    }
    return requests;
}

std::string GameFixture::playState() {
    const std::optional<engine::PlayState> play = driver().playState();
    // Without a play state the result is an empty string, so the failure messages below can still
    // be built.
    return play ? play->state : "";
}

void GameFixture::waitForTouch() {
    // Gives up after kPatience. The failure is not fatal, so the test goes on and may report more
    // that follows from it.
    EXPECT_TRUE(driver().waitForTouch(kPatience))
        << "the touch gate stayed shut; the stage is " << playState();
}

void GameFixture::waitForPlay(const std::string& state) {
    EXPECT_TRUE(driver().waitForPlay(state, kPatience))
        << "never " << state << "; the stage is " << playState();
}
