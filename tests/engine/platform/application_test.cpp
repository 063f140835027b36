// Application: the instance pointer, opening links through the installed opener, and the
// desktop opener: its refusals, its arguments and where its output goes.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Smallest Application the tests can construct. Its lifecycle callbacks do nothing, so whatever a
// test observes comes from the base class.
class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Silences the log echo and records trace events in a sink owned by the fixture. Echo setting,
// attached sink and opener are process-wide, so TearDown has to undo all three or later tests
// would inherit them.
class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Trace::attach(&sink_);
    }
    void TearDown() override {
        Trace::detach(&sink_);
        setLogEcho(true);
        // An opener set by a test may capture that test's locals by reference, so it must not stay
        // installed after the test.
        Application::setUrlOpener(nullptr);
    }
    // Log lines reach the sink as events of type "log", which lets tests count them without
    // reading any output.
    size_t logLines() const { return sink_.count("log"); }

    MemoryTraceSink sink_;
};

// The inner scope ends the application's life before the second check.
TEST_F(ApplicationTest, TheConstructedApplicationIsTheInstanceUntilDestroyed) {
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, OpenUrlTracesAndHandsTheExactUrlToTheOpener) {
    // The percent escapes, ampersand and quotes would reveal any decoding or escaping on the way
    // to the opener or into the trace.
    const std::string url = "https://play.google.com/store/apps/developer?id=A%20B&x=\"1\"";
    // Both answers are tried so that a constant return value from openURL cannot pass.
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened);
        // The rounds share one sink; without this the second would find two url events.
        sink_.clear();
        std::vector<std::string> asked;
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

// Relies on the fixture leaving no opener installed. The url event is still emitted, and the one
// log line is what sets this case apart from an opener that answers false.
TEST_F(ApplicationTest, WithoutAnOpenerTheUrlIsTracedAndLoggedButNotOpened) {
    TestApp app;
    EXPECT_FALSE(app.openURL("https://example.org/"));
    EXPECT_EQ(sink_.count("url"), 1u);
    EXPECT_EQ(logLines(), 1u);
}

TEST_F(ApplicationTest, DesktopOpenerRefusesAnythingButWebLinks) {
    // Covers other schemes, an option-like word and the near miss "httpx". The last two start like
    // web links but contain a control character, so checking the prefix alone would let them
    // through.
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

// A stand-in xdg-open first on PATH reports its arguments through a FIFO; reading the FIFO
// waits for it, so nothing here depends on timing.
class DesktopOpenerTest : public ApplicationTest {
  protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        fifo_ = folder_.file("args");
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        std::string script = folder_.file("xdg-open");
        std::FILE* file = std::fopen(script.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // It complains on both its outputs first, as browsers do, then reports.
        std::fprintf(file,
                     "#!/bin/sh\necho \"out $1\"\necho \"err $1\" >&2\nprintf \"end $1\" >&2\n"
                     "printf '%%s|' \"$#\" \"$@\" > '%s'\n",
                     fifo_.c_str());
        std::fclose(file);
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        path_ = path ? path : "";
    }
    void TearDown() override {
        ::setenv("PATH", path_.c_str(), 1);
        ApplicationTest::TearDown();
    }
    std::string readArguments() const {
        std::string out;
        std::FILE* file = std::fopen(fifo_.c_str(), "r");
        if (!file) return out;
        int c = 0;
        while ((c = std::fgetc(file)) != EOF)
            out += char(c);
        std::fclose(file);
        return out;
    }

    TempFolder folder_{"opener"};
    std::string fifo_, path_;
};

// The link holds a space and shell metacharacters. A shell would split or expand them, changing
// either the leading count or the text after it.
TEST_F(DesktopOpenerTest, WebLinksGoToXdgOpenAsOneArgumentWithoutAShell) {
    ::setenv("PATH", (folder_.path() + ":" + path_).c_str(), 1);
    const std::string url = "https://example.org/a b?x=1&y=$(id);`id` 'q'";
    ASSERT_TRUE(Application::openUrlOnDesktop(url)) << "without it the FIFO would never open";
    EXPECT_EQ(readArguments(), "1|" + url + "|");
    EXPECT_EQ(logLines(), 0u);
}

// What the opener prints reaches the log (so the trace), one line each, and not the terminal.
TEST_F(DesktopOpenerTest, WhatTheOpenerPrintsIsLoggedLineByLine) {
    ::setenv("PATH", (folder_.path() + ":" + path_).c_str(), 1);
    const std::string url = "https://example.org/printed";
    ASSERT_TRUE(Application::openUrlOnDesktop(url));
    readArguments();
    // The last, unfinished line is logged once the opener has exited and closed its end: wait
    // for that, a millisecond at a time, for at most ten seconds.
    std::vector<std::string> lines;
    for (int wait = 0; wait < 10000 && lines.size() < 3; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Application::relayOpenerOutput();
        lines.clear();
        // Openers of earlier tests may still be talking; this one names its own link.
        for (const TraceEvent& e : sink_.ofType("log"))
            if (e.str("text").find(url) != std::string::npos) lines.push_back(e.str("text"));
    }
    const std::string said = "openURL: xdg-open: ";
    EXPECT_EQ(lines, (std::vector<std::string>{said + "out " + url, said + "err " + url,
                                               said + "end " + url}));
}

// PATH is replaced here, not extended, so an xdg-open installed on the machine cannot be found.
TEST_F(DesktopOpenerTest, MissingXdgOpenLogsAndReturnsFalse) {
    ::setenv("PATH", (folder_.file("nowhere")).c_str(), 1);
    EXPECT_FALSE(Application::openUrlOnDesktop("http://example.org/"));
    EXPECT_EQ(logLines(), 1u);
}

} // namespace
} // namespace engine
