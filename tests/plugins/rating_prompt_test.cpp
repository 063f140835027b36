// The rating-prompt facade, its scripted and desktop versions: trace events, answers reaching
// the listener on the main thread, and calls that cannot be made.
#include "trace_fixture.h"
#include "plugins/DesktopRatingPrompt.h"
#include "plugins/RatingPrompt.h"
#include "plugins/ScriptedRatingPrompt.h"

#include <functional>
#include <thread>

namespace plugins {
namespace {

// Checks the rating-prompt facade with two plug-ins: a scripted one whose answers the test gives
// itself, and a desktop one that opens and closes a prompt. Both share one fixture template, which
// installs the plug-in and sets a recorder as listener. Answers are queued and reach the recorder
// only when the test drains the main-thread queue, so tests look at it before and after a drain.
class RatingRecorder : public RatingPromptListener {
  public:
    void onDisplayAlert() override { heard.push_back("display"); }
    void onDeclineToRate() override { heard.push_back("decline"); }
    void onRate() override { heard.push_back("rate"); }
    void onRemindLater() override { heard.push_back("later"); }
    std::vector<std::string> heard;
};

// The plug-in type is a parameter so that both versions get the same setup. TEST_F builds a class
// name from the fixture's name and cannot take a template with arguments, hence the two aliases
// below.
template <typename Plugin> class RatingTest : public TraceFixture {
  protected:
    void SetUp() override {
        TraceFixture::SetUp();
        RatingPrompt::install(&prompt_);
        RatingPrompt::setListener(&listener_);
        // Drops the event that setting the listener emits, so the event lists hold just the test's
        // own calls.
        trace_.clear();
    }
    void TearDown() override {
        RatingPrompt::install(nullptr);
        TraceFixture::TearDown();
    }

    Plugin prompt_;
    RatingRecorder listener_;
};

using ScriptedRatingTest = RatingTest<ScriptedRatingPrompt>;
using DesktopRatingTest = RatingTest<DesktopRatingPrompt>;

TEST_F(ScriptedRatingTest, EveryCallEmitsItsEvent) {
    RatingPrompt::init(nullptr);
    // The text handed to init does not appear in the trace: a null and a JSON text give the same
    // event, and neither is logged as an error.
    RatingPrompt::init("{\"key\":1}");
    RatingPrompt::setListener(&listener_);
    RatingPrompt::show(true);
    RatingPrompt::show(false);
    EXPECT_EQ(events("review"), (std::vector<std::string>{
                                    R"({"ev":"review","op":"init"})",
                                    R"({"ev":"review","op":"init"})",
                                    R"({"ev":"review","op":"listener"})",
                                    R"({"ev":"review","op":"show","arg":true})",
                                    R"({"ev":"review","op":"show","arg":false})",
                                }));
    EXPECT_EQ(logLines(), 0u);
    drain();
    // Showing the scripted prompt tells the listener nothing, even after a drain. A test has to
    // call display() or answer() for that.
    EXPECT_TRUE(listener_.heard.empty());
}

TEST_F(ScriptedRatingTest, EachAnswerReachesItsCallbackOnTheMainThread) {
    const std::vector<std::pair<std::function<void(ScriptedRatingPrompt&)>, const char*>> cases = {
        {[](ScriptedRatingPrompt& p) { p.display(); }, "display"},
        {[](ScriptedRatingPrompt& p) { p.answer(RatingAnswer::Rate); }, "rate"},
        {[](ScriptedRatingPrompt& p) { p.answer(RatingAnswer::Decline); }, "decline"},
        {[](ScriptedRatingPrompt& p) { p.answer(RatingAnswer::Later); }, "later"},
    };
    for (const auto& [say, heard] : cases) {
        SCOPED_TRACE(heard);
        listener_.heard.clear();
        // Gives the answer from another thread and waits for it to end, so the check for an empty
        // recorder cannot race with it. std::thread copies its arguments, and the callable takes a
        // non-const reference, so std::ref is needed to reach the fixture's own prompt.
        std::thread(say, std::ref(prompt_)).join();
        EXPECT_TRUE(listener_.heard.empty());
        drain();
        EXPECT_EQ(listener_.heard, std::vector<std::string>{heard});
    }
}

TEST_F(ScriptedRatingTest, AnswerWithNoListenerIsDroppedWithOneLine) {
    // The missing listener is noticed at the drain and costs one log line. The old recorder must
    // stay empty, which shows that it was really let go.
    RatingPrompt::setListener(nullptr);
    prompt_.answer(RatingAnswer::Rate);
    drain();
    EXPECT_EQ(logLines(), 1u);
    EXPECT_TRUE(listener_.heard.empty());
}

TEST_F(ScriptedRatingTest, CallsWithNoPluginLogOneLineEach) {
    RatingPrompt::install(nullptr);
    for (auto call :
         {+[] { RatingPrompt::init(nullptr); }, +[] { RatingPrompt::setListener(nullptr); },
          +[] { RatingPrompt::show(true); }}) {
        trace_.clear();
        call();
        EXPECT_EQ(logLines(), 1u);
        EXPECT_EQ(trace_.count("review"), 1u);
    }
}

TEST_F(DesktopRatingTest, ShowOpensThePromptOnceAndTellsTheListener) {
    EXPECT_FALSE(prompt_.isOpen());
    RatingPrompt::show(true);
    // The prompt is already open, so this call queues no second "display".
    RatingPrompt::show(true);
    EXPECT_TRUE(prompt_.isOpen());
    drain();
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"display"});
}

TEST_F(DesktopRatingTest, ChoosingAnAnswerClosesThePrompt) {
    const std::vector<std::pair<RatingAnswer, const char*>> cases = {
        {RatingAnswer::Rate, "rate"},
        {RatingAnswer::Decline, "decline"},
        {RatingAnswer::Later, "later"}};
    for (const auto& [answer, heard] : cases) {
        SCOPED_TRACE(heard);
        // Each round opens the prompt again, which also shows that an answer leaves it ready for
        // another show. Its "display" is drained and cleared before choosing, so the recorder then
        // holds the answer alone.
        RatingPrompt::show(true);
        drain();
        listener_.heard.clear();
        prompt_.choose(answer);
        EXPECT_FALSE(prompt_.isOpen());
        drain();
        EXPECT_EQ(listener_.heard, std::vector<std::string>{heard});
    }
}

TEST_F(DesktopRatingTest, ChoosingWhileClosedDoesNothing) {
    // With no prompt open there is nothing to answer, so nothing is queued and the listener stays
    // silent.
    prompt_.choose(RatingAnswer::Rate);
    drain();
    EXPECT_TRUE(listener_.heard.empty());
}

} // namespace
} // namespace plugins
