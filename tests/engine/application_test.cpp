// Application: the instance pointer, opening links through the installed opener, and the
// desktop opener's refusals.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fills in the launch and background callbacks with the least they need, so that a test can
// construct an Application and exercise the base class.
class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Trace::attach(&sink_);
    }
    // The sink, the log echo and the opener are process-wide, so they are put back here. A
    // leftover opener would also break the test that expects none to be installed.
    void TearDown() override {
        Trace::detach(&sink_);
        setLogEcho(true);
        Application::setUrlOpener(nullptr);
    }
    size_t logLines() const { return sink_.count("log"); }

    MemoryTraceSink sink_;
};

TEST_F(ApplicationTest, TheConstructedApplicationIsTheInstanceUntilDestroyed) {
    {
        // The inner scope ends the application's life before the second check, which expects the
        // pointer to be cleared by destruction.
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, OpenUrlTracesAndHandsTheExactUrlToTheOpener) {
    // The percent escape, ampersand and quotes would show up any re-encoding or escaping on the
    // way to the opener or into the trace.
    const std::string url = "https://play.google.com/store/apps/developer?id=A%20B&x=\"1\"";
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened);
        sink_.clear();
        std::vector<std::string> asked;
        // The opener captures locals of this pass by reference. It must not be called after the
        // pass ends; the next pass or TearDown replaces it first.
        Application::setUrlOpener([&](const std::string& u) {
            asked.push_back(u);
            return opened;
        });
        TestApp app;
        EXPECT_EQ(app.openURL(url), opened);
        EXPECT_EQ(asked, std::vector<std::string>{url});
        auto events = sink_.ofType("url");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].str("url"), url);
        EXPECT_EQ(logLines(), 0u);
    }
}

TEST_F(ApplicationTest, WithoutAnOpenerTheUrlIsTracedAndLoggedButNotOpened) {
    TestApp app;
    EXPECT_FALSE(app.openURL("https://example.org/"));
    EXPECT_EQ(sink_.count("url"), 1u);
    EXPECT_EQ(logLines(), 1u);
}

TEST_F(ApplicationTest, DesktopOpenerRefusesAnythingButWebLinks) {
    // Besides foreign schemes, the list has an option-like argument, a scheme that merely begins
    // with "http", and two web links holding control characters, a newline and 0x7f.
    const char* refused[] = {
        "",       "file:///etc/passwd", "javascript:alert(1)",     "ftp://host/x",
        "--help", "httpx://host",       "https://host/\nrm -rf /", "http://host/\x7f"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        sink_.clear();
        EXPECT_FALSE(Application::openUrlOnDesktop(url));
        EXPECT_EQ(logLines(), 1u);
    }
}

} // namespace
} // namespace engine
