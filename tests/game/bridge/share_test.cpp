// Sharing, the exit dialog and the loading bar: what reaches analytics and the host, in order.
#include "game/base/GameGlobals.h"
#include "game/bridge/CommanBridge.h"
#include "tests/support/GameFixture.h"

namespace {

using ShareTest = GameFixture;

constexpr const char* kShot = "/data/qorvash/Saved_Image.png";

TEST_F(ShareTest, EventBeforeTheShareSheetWithTheSamePath) {
    isShareRunning = true;
    CommanBridge::getInstance()->openShareSheet(kShot);
    std::vector<engine::TraceEvent> events = trace.events();
    // An assertion, not an expectation, because the lines below index both events. It also rules
    // out anything further being sent.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ev(), "analytics");
    EXPECT_EQ(events[0].str("op"), "event");
    EXPECT_EQ(events[0].str("category"), "Qorvash");
    EXPECT_EQ(events[0].str("action"), kShot);
    EXPECT_EQ(events[0].str("label"), "openShareSheet");
    EXPECT_EQ(events[0].num("value"), 1);
    EXPECT_EQ(events[1].ev(), "host");
    EXPECT_EQ(events[1].str("method"), "sharePhoto");
    // The JNI signature takes one string and returns nothing, so the call cannot tell when sharing
    // is over. The flag therefore stays set until the host reports back.
    EXPECT_EQ(events[1].str("sig"), "(Ljava/lang/String;)V");
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].args, (std::vector<std::string>{kShot}));
    EXPECT_TRUE(isShareRunning) << "the host's end-of-share callback ends it";
}

TEST_F(ShareTest, NoShareSheetLeavesTheShareButtonAlive) {
    host.removeMethod("sharePhoto");
    isShareRunning = true;
    CommanBridge::getInstance()->openShareSheet(kShot);
    // With no share sheet there will be no end-of-share callback, so openShareSheet() has to clear
    // the flag itself. The analytics event goes out before the host call and is sent all the same.
    EXPECT_FALSE(isShareRunning);
    EXPECT_EQ(trace.count("analytics"), 1u);
}

TEST_F(ShareTest, NoFileSendsNothingAndLeavesTheShareButtonAlive) {
    isShareRunning = true;
    CommanBridge::getInstance()->openShareSheet(nullptr);
    EXPECT_FALSE(isShareRunning);
    // A null path is turned away before the analytics event, unlike a missing host method, which
    // is noticed after it.
    EXPECT_EQ(trace.count("analytics"), 0u);
    EXPECT_EQ(trace.count("host"), 0u);
    EXPECT_EQ(logLines().size(), 1u) << "said in the log";
}

TEST_F(ShareTest, NonAsciiPathArrivesIntact) {
    // Holds two-byte and four-byte UTF-8 sequences. JNI's modified UTF-8 writes the four-byte kind
    // differently, so a plain conversion could alter the path.
    const char* path = "/data/grill \xC3\xA9t\xC3\xA9 \xF0\x9F\x8D\x96/Saved_Image.png";
    CommanBridge::getInstance()->openShareSheet(path);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].args[0], path);
}

TEST_F(ShareTest, ShareDoneEndsTheShareAndIsHarmlessWithoutOne) {
    // The second pass starts with no share running and must leave the flag false.
    for (bool running : {true, false}) {
        isShareRunning = running;
        CommanBridge::getInstance()->shareDone();
        EXPECT_FALSE(isShareRunning);
    }
}

TEST_F(ShareTest, ExitDialogAndLoadingBarOnlyCallTheHost) {
    struct Case {
        void (CommanBridge::*operation)();
        const char* method;
    } cases[] = {
        {&CommanBridge::showExitDialog, "showExitPop"},
        {&CommanBridge::showLoadingBar, "showLoadingBar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        trace.clear();
        // The trace and the host's call list are separate records, and both must be empty for the
        // counts below to cover one operation.
        host.clearCalls();
        (CommanBridge::getInstance()->*c.operation)();
        std::vector<engine::TraceEvent> events = trace.events();
        // Exactly one event, so neither operation logs or reports anything besides its host call.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].ev(), "host");
        EXPECT_EQ(events[0].str("class"), AppActivityClassName);
        EXPECT_EQ(events[0].str("method"), c.method);
        EXPECT_EQ(events[0].str("sig"), "()V");
        EXPECT_EQ(host.count(c.method), 1u);
    }
}

TEST_F(ShareTest, MissingHostMethodsAreSkipped) {
    for (const char* method : {"showExitPop", "showLoadingBar"})
        host.removeMethod(method);
    CommanBridge::getInstance()->showExitDialog();
    CommanBridge::getInstance()->showLoadingBar();
    std::vector<engine::TraceEvent> calls = trace.ofType("host");
    ASSERT_EQ(calls.size(), 2u);
    // A call to a missing method still leaves a trace event, marked as not found, and the first
    // failure does not stop the second request.
    EXPECT_FALSE(calls[0].flag("found"));
    EXPECT_FALSE(calls[1].flag("found"));
}

} // namespace
