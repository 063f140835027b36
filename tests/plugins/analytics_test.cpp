// The analytics facade and the desktop analytics file: trace events, the JSON lines a
// developer reads, and calls that cannot be made.
#include "trace_fixture.h"
#include "plugins/Analytics.h"
#include "plugins/DesktopAnalytics.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace plugins {
namespace {

// Drives the static analytics facade against a scripted plug-in, a counting one and the desktop
// one that appends JSON lines to a file. A test installs its plug-in, makes calls through the
// facade, then compares the trace events and the number of log lines; the desktop tests also read
// the file back. The installed plug-in is shared static state, so both fixtures uninstall it in
// TearDown before the trace is detached.
class AnalyticsTest : public TraceFixture {
  protected:
    void SetUp() override {
        TraceFixture::SetUp();
        Analytics::install(&scripted_);
    }
    void TearDown() override {
        Analytics::install(nullptr);
        TraceFixture::TearDown();
    }

    ScriptedAnalytics scripted_;
};

TEST_F(AnalyticsTest, EveryCallEmitsItsEvent) {
    Analytics::init(nullptr);
    Analytics::logScreen("Game_Android_onRate");
    Analytics::logEvent("Game", "/data/Saved_Image.png", "openShareSheet", 1);
    Analytics::dispatch();
    Analytics::enableAdvertisingTracking(true);
    Analytics::enableAdvertisingTracking(false);
    EXPECT_EQ(events("analytics"),
              (std::vector<std::string>{
                  R"({"ev":"analytics","op":"init"})",
                  R"({"ev":"analytics","op":"screen","name":"Game_Android_onRate"})",
                  R"({"ev":"analytics","op":"event","category":"Game",)"
                  R"("action":"/data/Saved_Image.png","label":"openShareSheet","value":1})",
                  R"({"ev":"analytics","op":"dispatch"})",
                  R"({"ev":"analytics","op":"ad_tracking","enabled":true})",
                  R"({"ev":"analytics","op":"ad_tracking","enabled":false})",
              }));
    EXPECT_EQ(logLines(), 0u);
}

TEST_F(AnalyticsTest, NullTextsLogOneLineAndReachNoPlugin) {
    // Overrides just the two calls that take texts and counts how often they are reached. The
    // plug-in interface takes std::string, which must not be built from a null pointer, so the
    // facade has to stop these calls itself; a final count of 0 shows that it does.
    struct Counting : ScriptedAnalytics {
        void logScreen(const std::string&) override { ++calls; }
        void logEvent(const std::string&, const std::string&, const std::string&, int) override {
            ++calls;
        }
        int calls = 0;
    } counting;
    Analytics::install(&counting);
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"screen", [] { Analytics::logScreen(nullptr); }},
        {"category", [] { Analytics::logEvent(nullptr, "a", "l", 1); }},
        {"action", [] { Analytics::logEvent("c", nullptr, "l", 1); }},
        {"label", [] { Analytics::logEvent("c", "a", nullptr, 1); }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        trace_.clear();
        call();
        EXPECT_EQ(logLines(), 1u);
        ASSERT_EQ(trace_.count("analytics"), 1u);
        // The field for the null text must be missing from the event. For the three logEvent cases
        // the case name is also the field name, while a screen's text is traced under "name".
        // Wrapping one side in std::string compares the characters and not the pointers.
        EXPECT_FALSE(
            trace_.ofType("analytics")[0].has(name == std::string("screen") ? "name" : name));
    }
    EXPECT_EQ(counting.calls, 0);
}

TEST_F(AnalyticsTest, CallsWithNoPluginLogOneLineEach) {
    Analytics::install(nullptr);
    for (auto call :
         {+[] { Analytics::init(nullptr); }, +[] { Analytics::logScreen("s"); },
          +[] { Analytics::logEvent("c", "a", "l", 2); }, +[] { Analytics::dispatch(); },
          +[] { Analytics::enableAdvertisingTracking(true); }}) {
        trace_.clear();
        call();
        EXPECT_EQ(logLines(), 1u);
        EXPECT_EQ(trace_.count("analytics"), 1u);
    }
}

class DesktopAnalyticsTest : public TraceFixture {
  protected:
    void SetUp() override {
        TraceFixture::SetUp();
        // The test's name keeps the tests of this fixture in separate folders. The seed is 0 when
        // tests are not shuffled, so the same path can come back on a later run, which is why old
        // contents are removed before the folder is created.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        Analytics::install(nullptr);
        std::filesystem::remove_all(folder_);
        TraceFixture::TearDown();
    }

    // Returns the file's lines without their line ends. A file that cannot be opened gives an
    // empty list, so a comparison with expected lines fails without a crash.
    static std::vector<std::string> lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    std::filesystem::path folder_;
};

TEST_F(DesktopAnalyticsTest, EveryHitIsOneJsonLineInTheDataFolder) {
    DesktopAnalytics desktop(folder_.string());
    Analytics::install(&desktop);
    Analytics::init(nullptr);
    Analytics::enableAdvertisingTracking(true);
    // Fixes the time so the hits can be compared exactly: 2.5 is written as 2.500. Of the five
    // calls after install and the clock's setting aside, only the screen and the event become
    // lines; init, tracking and dispatch write none.
    engine::Trace::setClock(2.5, 150);
    Analytics::logScreen("Game_Android_showReviewPopUp");
    Analytics::dispatch();
    Analytics::logEvent("Game", "say \"cheese\" \xC3\xA7", "openShareSheet", 1);
    // The clock is static, so the fixed time is put back to zero for the tests that follow.
    engine::Trace::setClock(0, 0);
    EXPECT_EQ(desktop.path(), (folder_ / "analytics.jsonl").string());
    // Quotes in a text come out escaped, while the two UTF-8 bytes pass through unchanged. Those
    // bytes sit in an ordinary literal between raw ones because a raw literal would not interpret
    // the \x escapes.
    EXPECT_EQ(lines(desktop.path()),
              (std::vector<std::string>{
                  R"({"t":2.500,"hit":"screen","name":"Game_Android_showReviewPopUp"})",
                  R"({"t":2.500,"hit":"event","category":"Game","action":"say \"cheese\" )"
                  "\xC3\xA7"
                  R"(","label":"openShareSheet","value":1})",
              }));
    EXPECT_EQ(logLines(), 0u);
}

TEST_F(DesktopAnalyticsTest, HitsAppendToWhatAnEarlierRunWrote) {
    {
        // The inner block destroys the first plug-in before the second is made, standing in for a
        // run that ended. Two lines in the file mean that the second appended and did not
        // truncate.
        DesktopAnalytics first(folder_.string());
        first.logScreen("a");
    }
    DesktopAnalytics second(folder_.string());
    second.logScreen("b");
    EXPECT_EQ(lines(second.path()).size(), 2u);
}

TEST_F(DesktopAnalyticsTest, UnwritableFolderLogsOneLinePerHit) {
    // The folder "missing" is never created, and the plug-in does not create it either, as the
    // last check shows. The hit is lost with one log line.
    DesktopAnalytics desktop((folder_ / "missing").string());
    desktop.logScreen("a");
    EXPECT_EQ(logLines(), 1u);
    EXPECT_FALSE(std::filesystem::exists(desktop.path()));
}

} // namespace
} // namespace plugins
