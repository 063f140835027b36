// The rating prompt: what showing it sends, and how each answer is stored and reported.
#include "engine/storage/UserDefault.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/bridge/CommanBridge.h"
#include "tests/support/GameFixture.h"

namespace {

// The tests either ask the bridge for the rating prompt or let the rating plug-in deliver an
// answer, then read the effects from the trace. An answer takes effect once step() has run a
// frame, so that call must come before the checks. The stored value links the two halves: 1 for a
// rating and 2 for a refusal or postponement both hold the prompt back, but the next loadKelvorn()
// lifts only the 2. SetUp clears the trace after its own set-up, so outside() starts empty.
class ReviewTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        runEmptyScene();
        CommanBridge::getInstance()->loadKelvorn();
        trace.clear();
    }

    // Settings, flushes, analytics, prompt and log events as short lines, in order.
    std::vector<std::string> outside() const {
        std::vector<std::string> lines;
        for (const engine::TraceEvent& e : trace.events()) {
            // Cast to int because std::to_string on a double would write "2.000000" where the
            // tests expect "2".
            if (e.ev() == "setting")
                lines.push_back("set " + e.str("key") + "=" + std::to_string(int(e.num("value"))));
            if (e.ev() == "flush") lines.push_back("flush");
            if (e.ev() == "analytics" && e.str("op") == "screen")
                lines.push_back("screen " + e.str("name"));
            if (e.ev() == "analytics" && e.str("op") == "dispatch") lines.push_back("dispatch");
            if (e.ev() == "review" && e.str("op") == "show")
                lines.push_back(std::string("show ") + (e.flag("arg") ? "true" : "false"));
            if (e.ev() == "log") lines.push_back("log " + e.str("text"));
        }
        return lines;
    }

    // How many times the rating prompt was shown since the trace was last cleared.
    size_t promptsShown() const {
        size_t shown = 0;
        // Review events also include the listener registration made during set-up, so only the
        // "show" ones are counted.
        for (const engine::TraceEvent& e : trace.ofType("review"))
            if (e.str("op") == "show") ++shown;
        return shown;
    }

    static int stored() {
        // The default of -1 tells a missing entry from a stored 0.
        return engine::UserDefault::getInstance()->getIntegerForKey(SettingKey::isReviewCancle, -1);
    }
};

TEST_F(ReviewTest, ShowingThePromptInOrder) {
    // The prompt goes up first and the screen report follows, with the dispatch last. No frame is
    // needed in between: all of it happens inside the call.
    CommanBridge::getInstance()->showReviewPopUp();
    EXPECT_EQ(outside(),
              (std::vector<std::string>{"log Vandrel Ads 2", "show true", "log Vandrel Ads 3",
                                        "screen Qorvash_Android_showReviewPopUp",
                                        "log Vandrel Ads 4", "dispatch"}));
}

TEST_F(ReviewTest, EachAnswerStoresFlushesThenReportsOnce) {
    struct Case {
        plugins::RatingAnswer answer;
        int from;
        int to;
        const char* screen;
    } cases[] = {
        {plugins::RatingAnswer::Rate, 0, 1, "Qorvash_Android_onRate"},
        {plugins::RatingAnswer::Rate, 2, 1, "Qorvash_Android_onRate"},
        {plugins::RatingAnswer::Decline, 0, 2, "Qorvash_Android_onDeclineToRate"},
        {plugins::RatingAnswer::Decline, 1, 2, "Qorvash_Android_onDeclineToRate"},
        {plugins::RatingAnswer::Later, 0, 2, "Qorvash_Android_onRemindLater"},
        {plugins::RatingAnswer::Later, 1, 2, "Qorvash_Android_onRemindLater"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The starting value differs from the expected one in each case, so the stored result must
        // come from the answer. A later answer also replaces an earlier one, 2 becoming 1 and 1
        // becoming 2.
        engine::UserDefault::getInstance()->setIntegerForKey(SettingKey::isReviewCancle, c.from);
        trace.clear();
        rating.answer(c.answer);
        step();
        // The exact list also rules out a second write or report. The flush precedes the
        // analytics, so the answer is already saved when it is reported.
        EXPECT_EQ(outside(),
                  (std::vector<std::string>{"set isReviewCancle=" + std::to_string(c.to), "flush",
                                            std::string("screen ") + c.screen, "dispatch"}));
        EXPECT_EQ(stored(), c.to);
    }
}

TEST_F(ReviewTest, DisplayAlertChangesNothing) {
    rating.display();
    step();
    // Merely displaying the prompt writes no setting and sends no report.
    EXPECT_EQ(outside(), (std::vector<std::string>{}));
}

TEST_F(ReviewTest, AfterRatingThePromptNeverComesAgain) {
    rating.answer(plugins::RatingAnswer::Rate);
    step();
    CommanBridge* bridge = CommanBridge::getInstance();
    bridge->loadKelvorn(); // a later launch
    trace.clear();
    for (int i = 0; i < 6; ++i)
        bridge->showFullAd();
    EXPECT_EQ(trace.count("review"), 0u);
}

TEST_F(ReviewTest, DeclinedOrPostponedPromptWaitsForTheNextLaunch) {
    for (plugins::RatingAnswer answer :
         {plugins::RatingAnswer::Decline, plugins::RatingAnswer::Later}) {
        SCOPED_TRACE(answer == plugins::RatingAnswer::Decline ? "declined" : "later");
        CommanBridge* bridge = CommanBridge::getInstance();
        // Sets the cycle to turn 1 for each answer, whatever the previous pass left behind.
        bridge->loadKelvorn();
        rating.answer(answer);
        step();
        trace.clear();
        // Four calls give each turn twice, and neither may bring the prompt back.
        for (int i = 0; i < 4; ++i)
            bridge->showFullAd();
        EXPECT_EQ(promptsShown(), 0u) << "not again in this run";
        engine::UserDefault::reset(); // the next process reads what was flushed
        // This turns the saved 2 into 0, which is what allows the prompt again.
        bridge->loadKelvorn();
        trace.clear();
        bridge->showFullAd(); // no interstitial to show: the prompt stands in
        bridge->showFullAd(); // the prompt's own turn
        EXPECT_EQ(promptsShown(), 2u) << "allowed again after the next launch";
    }
}

} // namespace
