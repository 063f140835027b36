// The launch sequence, the music and sound switches, background and foreground, and the GL
// context attributes, as the trace and the settings store show them.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppInit.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/base/SoundSwitches.h"
#include "tests/support/GameFixture.h"
#include "tests/support/KilledChild.h"

#include <cstdio>
#include <filesystem>

namespace {

// A view with no GL behind it: the launch only sets its design resolution.
class StillView : public engine::GLView {
  public:
    StillView() : GLView("still", {1080, 1920}) {}
    bool isOpenGLReady() const override { return true; }
    void swapBuffers() override {}
};

// Each test drives `app` through launch calls against the director, then reads the result back
// from three places: the trace of events, the settings store and the audio volumes. The view has
// to be registered before the launch, or the launch asks the window factory for one.
class LaunchTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Director::getInstance()->setOpenGLView(&view);
    }
    void TearDown() override {
        // The director lets go of its state first, then of the pointer to `view`, which is a
        // member of this fixture and dies with it. The window factory is cleared as well, because
        // a test may have installed a lambda that refers to its own local variables.
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::GLView::setWindowFactory(nullptr);
        GameFixture::TearDown();
    }

    // Asks for the instance at each use instead of keeping a pointer, so checks made after
    // UserDefault::reset() go to the store that was created after it.
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // The launch after an interrupted one, from what the store holds: music and sound on at
    // the game's volumes.
    void relaunchExpectingSoundOn() {
        // Dropping the store's instance makes the launch work from the settings file, as a new
        // process would, and not from values still in memory.
        engine::UserDefault::reset();
        engine::Director::getInstance()->reset();
        app.applicationDidFinishLaunching();
        EXPECT_TRUE(isMusicOn);
        EXPECT_TRUE(isSoundOn);
        EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.2f);
        EXPECT_FLOAT_EQ(audio()->effectsVolume(), 1.0f);
    }

    // Everything the launch did to the outside, as short lines.
    std::vector<std::string> launchTrace() const {
        // Settings, saves, volumes and scenes get a form of their own, such as "AdScaleRatio=1.0"
        // or "scene SplashScreen none". Other events fall to the last branch and still make a
        // line, so an unexpected one breaks an exact comparison; the texture log lines are the one
        // thing left out.
        std::vector<std::string> lines;
        for (const engine::TraceEvent& e : trace.events()) {
            const std::string& ev = e.ev();
            if (ev == "setting" || ev == "flush")
                lines.push_back(storeLine(e));
            else if (ev == "music_volume" || ev == "effects_volume")
                lines.push_back(ev + " " + engine::jsonNumber(e.num("value")));
            else if (ev == "scene")
                lines.push_back("scene " + e.str("name") + " " + e.str("transition"));
            else if (ev == "log" && e.str("text").rfind("texture:", 0) == 0)
                continue; // the splash's picture finds no GL behind this view
            else
                lines.push_back(ev + " " + e.str("name") + e.str("text"));
        }
        return lines;
    }

    StillView view;
    AppDelegate app;
};

// The position of the marker isGameLaunchFirstTime matters: it is written after the defaults for
// music, sound and rating, so a launch cut off earlier leaves no marker. The second isMusicOn and
// isSoundOn lines come from applying the switches, which store the value again and then set the
// volume.
TEST_F(LaunchTest, FirstLaunchOnAnEmptyStoreInOrder) {
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(launchTrace(), (std::vector<std::string>{
                                 "AdScaleRatio=1.0",
                                 "flush",
                                 "isMusicOn=true",
                                 "flush",
                                 "isSoundOn=true",
                                 "flush",
                                 "isReviewCancle=0",
                                 "flush",
                                 "isGameLaunchFirstTime=true",
                                 "flush",
                                 "isMusicOn=true",
                                 "flush",
                                 "music_volume 0.2",
                                 "isSoundOn=true",
                                 "flush",
                                 "effects_volume 1.0",
                                 "scene SplashScreen none",
                                 "scene_running SplashScreen",
                             }));
    // One save per write: five for the ratio, the three defaults and the marker, then two for
    // applying the switches.
    EXPECT_EQ(trace.count("flush"), 7u);
    // The fallback passed to each read differs from the value expected, so a key missing from the
    // store fails the check instead of matching by chance.
    EXPECT_TRUE(store()->getBoolForKey(SettingKey::isGameLaunchFirstTime, false));
    EXPECT_TRUE(store()->getBoolForKey(SettingKey::isMusicOn, false));
    EXPECT_TRUE(store()->getBoolForKey(SettingKey::isSoundOn, false));
    EXPECT_EQ(store()->getIntegerForKey(SettingKey::isReviewCancle, -1), 0);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingKey::AdScaleRatio, 0), 1.0f);
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(audio()->effectsVolume(), 1.0f);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
}

// The settings file as it stood before each save, as a kill at that moment would leave it.
class FileBeforeEachSave : public engine::TraceSink {
  public:
    // Takes a copy when the flush event arrives, so each entry holds the result of the saves
    // before it. The first entry of a first launch is empty, as there is no file yet.
    void write(const engine::TraceEvent& event) override {
        if (event.ev() == "flush") files.push_back(readFileBytes(engine::UserDefault::filePath()));
    }
    std::vector<std::string> files;
};

// However early a first launch is cut short, the next launch does not start muted: the store
// holds either no first-launch marker or the marker with every default it stands for.
TEST_F(LaunchTest, AFirstLaunchCutShortNeverStartsMuted) {
    FileBeforeEachSave saves;
    engine::Trace::attach(&saves);
    app.applicationDidFinishLaunching();
    // Has to come before the loop below: the relaunches save too, and a sink still attached would
    // add to `files` while the loop runs up to its size.
    engine::Trace::detach(&saves);
    // No flush event follows the last save, so the finished file is added by hand.
    saves.files.push_back(readFileBytes(engine::UserDefault::filePath()));
    // A launch with seven saves gives eight entries. The lower bound keeps the loop from passing
    // on almost nothing if the events stop arriving.
    ASSERT_GE(saves.files.size(), 3u);

    // Cut 0 is no file at all. Cut 4 holds the ratio, both switches and the rating but no marker,
    // so the relaunch fills in defaults again; cut 5 has the marker too, and by then the values it
    // stands for are there.
    for (size_t cut = 0; cut < saves.files.size(); ++cut) {
        SCOPED_TRACE("cut before save " + std::to_string(cut));
        // An empty copy stands for a missing file, so the file is removed; writing it empty would
        // test a different case.
        if (saves.files[cut].empty())
            std::remove(engine::UserDefault::filePath().c_str());
        else
            ASSERT_TRUE(writeFileBytes(engine::UserDefault::filePath(), saves.files[cut]));
        relaunchExpectingSoundOn();
        EXPECT_EQ(store()->getIntegerForKey(SettingKey::isReviewCancle, -1), 0);
    }
}

// A first launch killed at many points from its start to past its end, each time from an
// empty store: the launch after it never starts muted.
TEST_F(LaunchTest, AFirstLaunchKilledAnywhereNeverStartsMuted) {
    // Deleting the file is not enough, since the store could still hold earlier settings in
    // memory; the reset after it makes the launch start from nothing.
    const auto firstLaunch = [this] {
        std::filesystem::remove(engine::UserDefault::filePath());
        engine::UserDefault::reset();
        app.applicationDidFinishLaunching();
    };
    // Saves take as long as the disk makes them: the points follow what one launch takes.
    const auto whole = timeInChild(firstLaunch);
    constexpr int kPoints = 40;
    int killed = 0;
    for (int point = 0; point <= kPoints; ++point) {
        SCOPED_TRACE("kill " + std::to_string(point));
        // The delay is point * 6 / 200 of a whole launch, from 0 up to 1.2 times its length. With
        // a launch of 10000 us, point 1 waits 300 us, point 33 waits 9900 us and point 34, at
        // 10200 us, is already past the end. Multiplying before dividing keeps the rounding loss
        // small.
        killed += killDuring(firstLaunch, whole * point * 6 / (kPoints * 5));
        relaunchExpectingSoundOn();
    }
    // Without at least one launch cut off midway, the loop would have checked finished launches
    // and proved nothing about kills.
    EXPECT_GT(killed, 0) << "some kills came before the launch had ended";
    RecordProperty("launch_us", int(whole.count()));
    RecordProperty("launches_killed_midway", killed);
}

TEST_F(LaunchTest, FrameAndEngineSettings) {
    engine::Director* director = engine::Director::getInstance();
    // Both values start out different from what the launch should set, so the checks below cannot
    // pass on leftovers.
    director->setAnimationInterval(0.5);
    director->setContentScaleFactor(2.0f);
    app.applicationDidFinishLaunching();
    EXPECT_EQ(director->getOpenGLView(), &view) << "no second view when one exists";
    EXPECT_EQ(view.getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(director->getWinSize(), engine::Size(640, 1136));
    // The comparison is exact, so the expected value is a float quotient widened to double; 1.0 /
    // 60 worked out in double is a slightly different number.
    EXPECT_EQ(director->getAnimationInterval(), double(1.0f / 60));
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(screenSize, engine::Size(640, 1136));
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->screenName(), "SplashScreen");
}

TEST_F(LaunchTest, WithoutAViewTheWindowNamedDizovuzadIsMade) {
    engine::Director::getInstance()->setOpenGLView(nullptr);
    std::vector<std::string> asked;
    // Hands back the fixture's own view and notes each name asked for, so the one-element list
    // below also shows that the factory was called once.
    engine::GLView::setWindowFactory([&](const std::string& name) -> engine::GLView* {
        asked.push_back(name);
        return &view;
    });
    app.applicationDidFinishLaunching();
    EXPECT_EQ(asked, (std::vector<std::string>{"dizovuzad"}));
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), &view);
    EXPECT_EQ(view.getDesignResolutionSize(), engine::Size(640, 1136));
}

// A stored rating of 2 goes back to 0, while 1 and 0 stay and cause no write. The ratio returns to
// 1.0 whatever was stored, and the switches are written back with the value they had.
TEST_F(LaunchTest, LaterLaunchesKeepTheStoredAnswers) {
    struct Case {
        const char* name;
        int review;
        float ratio;
        bool music, sound;
        int reviewAfter;
        std::vector<std::string> writes;
    } cases[] = {
        {"declined last run",
         2,
         0.92f,
         true,
         true,
         0,
         {"AdScaleRatio=1.0", "flush", "isReviewCancle=0", "flush", "isMusicOn=true", "flush",
          "isSoundOn=true", "flush"}},
        {"rated",
         1,
         0.914f,
         true,
         false,
         1,
         {"AdScaleRatio=1.0", "flush", "isMusicOn=true", "flush", "isSoundOn=false", "flush"}},
        {"never answered, all off",
         0,
         1.0f,
         false,
         false,
         0,
         {"AdScaleRatio=1.0", "flush", "isMusicOn=false", "flush", "isSoundOn=false", "flush"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker makes this a later launch. These writes reach the trace as well, which is why
        // it is cleared after them and just before the launch.
        store()->setBoolForKey(SettingKey::isGameLaunchFirstTime, true);
        store()->setIntegerForKey(SettingKey::isReviewCancle, c.review);
        store()->setFloatForKey(SettingKey::AdScaleRatio, c.ratio);
        store()->setBoolForKey(SettingKey::isMusicOn, c.music);
        store()->setBoolForKey(SettingKey::isSoundOn, c.sound);
        engine::Director::getInstance()->reset();
        trace.clear();
        app.applicationDidFinishLaunching();
        EXPECT_EQ(storeTrace(), c.writes);
        EXPECT_EQ(store()->getIntegerForKey(SettingKey::isReviewCancle, -1), c.reviewAfter);
        EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingKey::AdScaleRatio, 0), 1.0f);
        EXPECT_EQ(isMusicOn, c.music);
        EXPECT_EQ(isSoundOn, c.sound);
        EXPECT_FLOAT_EQ(audio()->musicVolume(), c.music ? 0.2f : 0.0f);
        EXPECT_FLOAT_EQ(audio()->effectsVolume(), c.sound ? 1.0f : 0.0f);
    }
}

// A damaged file whose only bad entry is the first-launch marker loses that entry alone; the
// launch then fills in only what is missing, so the player's switches and rating stay.
TEST_F(LaunchTest, ADamagedMarkerKeepsThePlayersSettings) {
    ASSERT_TRUE(writeFileBytes(engine::UserDefault::filePath(),
                               R"(<settings><entry key="AdScaleRatio" type="float">1</entry>)"
                               R"(<entry key="isGameLaunchFirstTime" type="bool">tru</entry>)"
                               R"(<entry key="isMusicOn" type="bool">false</entry>)"
                               R"(<entry key="isReviewCancle" type="int">1</entry>)"
                               R"(<entry key="isSoundOn" type="bool">false</entry></settings>)"));
    // The store has to be made anew to read the file just written.
    engine::UserDefault::reset();
    app.applicationDidFinishLaunching();
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.0f);
    // Neither switch gets a default of true here, and the rating is not written at all: these
    // entries survived. The two false lines are the stored switches being applied.
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{
                                "AdScaleRatio=1.0", "flush", "isGameLaunchFirstTime=true", "flush",
                                "isMusicOn=false", "flush", "isSoundOn=false", "flush"}));
    // Reads the file again, so the checks below are about what was saved and not what the launch
    // left in memory.
    engine::UserDefault::reset();
    EXPECT_TRUE(store()->getBoolForKey(SettingKey::isGameLaunchFirstTime, false));
    EXPECT_FALSE(store()->getBoolForKey(SettingKey::isMusicOn, true));
    EXPECT_FALSE(store()->getBoolForKey(SettingKey::isSoundOn, true));
    EXPECT_EQ(store()->getIntegerForKey(SettingKey::isReviewCancle, -1), ReviewState::kRated);
}

// With the marker present the launch does not fill in the first-launch defaults, so missing
// switches read as off. The fallback of true shows that false was really stored.
TEST_F(LaunchTest, LostSwitchesStartOffAndAreWrittenBack) {
    store()->setBoolForKey(SettingKey::isGameLaunchFirstTime, true);
    app.applicationDidFinishLaunching();
    EXPECT_FALSE(store()->getBoolForKey(SettingKey::isMusicOn, true));
    EXPECT_FALSE(store()->getBoolForKey(SettingKey::isSoundOn, true));
    EXPECT_FALSE(isMusicOn);
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.0f);
}

// Negative values count as on, and -0.0f as off because it compares equal to zero. The first three
// cases are all on, yet each expects its own writes: a switch saves even when its value does not
// change.
TEST_F(LaunchTest, SwitchesTakeAnyNonZeroAsOn) {
    struct Case {
        float value;
        bool on;
    } cases[] = {{0.5f, true}, {1.0f, true}, {-1.0f, true}, {0.0f, false}, {-0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        trace.clear();
        setMusicStatus(c.value);
        setSoundStatus(c.value);
        EXPECT_EQ(isMusicOn, c.on);
        EXPECT_EQ(isSoundOn, c.on);
        const std::string flag = c.on ? "true" : "false";
        EXPECT_EQ(storeTrace(), (std::vector<std::string>{"isMusicOn=" + flag, "flush",
                                                          "isSoundOn=" + flag, "flush"}));
        EXPECT_FLOAT_EQ(audio()->musicVolume(), c.on ? 0.2f : 0.0f);
        EXPECT_FLOAT_EQ(audio()->effectsVolume(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(trace.count("music"), 0u) << "the switch never starts or stops the music";
    }
}

TEST_F(LaunchTest, BackgroundStopsTheLoopAndPausesEvenSilentMusic) {
    app.applicationDidFinishLaunching();
    // With the switch off the volume is 0 but the track still plays, so pause and resume must not
    // depend on the switch.
    setMusicStatus(0.0f);
    engine::AudioEngine::getInstance()->playBackgroundMusic("bg_sound.mp3", true);
    trace.clear();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    std::vector<std::string> steps;
    for (const engine::TraceEvent& e : trace.events())
        steps.push_back(e.ev() + " " + e.str("op"));
    // The list takes in every event since the clear, so it fixes the order, loop before music both
    // ways, and rules out anything extra such as a settings write.
    EXPECT_EQ(steps, (std::vector<std::string>{"frame_loop stop", "music pause", "frame_loop start",
                                               "music resume"}));
}

TEST_F(LaunchTest, ContextAttributes) {
    // All six values differ from those expected, so an attribute the launch code failed to set
    // would show.
    engine::GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
    app.initGLContextAttrs();
    engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(LaunchTest, OneApplicationObject) {
    EXPECT_EQ(engine::Application::getInstance(), &app);
}

// `app` already exists as the application object, so appInit must leave it in place; a replacement
// would change the pointer.
TEST_F(LaunchTest, AppInitNamesItselfAndKeepsTheApplicationObjectThere) {
    appInit(nullptr);
    EXPECT_EQ(engine::Application::getInstance(), &app);
    std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "main: appInit");
    EXPECT_EQ(lines.size(), 2u) << "the second call says it made nothing";
}

} // namespace
