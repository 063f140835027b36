// Interstitial pacing: the cycle of interstitial attempts and rating prompts, its fallbacks,
// and what the stored rating answer allows.
#include "engine/storage/UserDefault.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/bridge/CommanBridge.h"
#include "tests/support/GameFixture.h"

#include <string>
#include <vector>

namespace {

// Each test puts the bridge at a known point of its cycle, calls showFullAd() and reads from the
// trace what went out. On turn 1 the bridge tries the "gameover" placement, then the host's ad,
// and if the host shows nothing it falls back to the rating prompt; turn 2 belongs to the prompt
// alone. A stored answer of 1 or 2 removes the prompt from both turns, while the turn itself keeps
// alternating. Set-up through loadKelvorn() puts the cycle at turn 1 and makes a stored 2 allowed
// again.
class PacingTest : public GameFixture {
  protected:
    // What one showFullAd call did to the outside: "ad" (the placement shown), "host" (the
    // host's own ad asked for) and "prompt" (the rating prompt shown), in order.
    std::vector<std::string> callOutcome() {
        // Cleared before each call, so an outcome never contains events of the previous one. The
        // trace is left filled afterwards, and some tests read it further.
        trace.clear();
        CommanBridge::getInstance()->showFullAd();
        std::vector<std::string> outcome;
        for (const engine::TraceEvent& e : trace.events()) {
            if (e.ev() == "ads" && e.str("op") == "show") outcome.push_back("ad:" + e.str("name"));
            // A host call is traced even if the method does not exist, so a missing method still
            // gives a "host:" entry.
            if (e.ev() == "host") outcome.push_back("host:" + e.str("method"));
            if (e.ev() == "review" && e.str("op") == "show") outcome.push_back("prompt");
        }
        return outcome;
    }

    void storeReview(int state) {
        engine::UserDefault::getInstance()->setIntegerForKey(SettingKey::isReviewCancle, state);
    }
};

using Outcomes = std::vector<std::vector<std::string>>;

TEST_F(PacingTest, TheCycleUnderEachCondition) {
    const std::vector<std::string> hostAd = {"host:showApplovinFullAd"};
    const std::vector<std::string> hostThenPrompt = {"host:showApplovinFullAd", "prompt"};
    const std::vector<std::string> prompt = {"prompt"};
    const std::vector<std::string> ad = {"ad:gameover"};
    const std::vector<std::string> none = {};
    struct Case {
        const char* name;
        bool gameoverAvailable;
        bool hostShows;
        bool hostMissing;
        int review;
        Outcomes outcomes;
    } cases[] = {
        {"nothing to show",
         false,
         false,
         false,
         0,
         {hostThenPrompt, prompt, hostThenPrompt, prompt}},
        {"interstitial ready", true, false, false, 0, {ad, prompt, ad, prompt}},
        {"host shows its ad", false, true, false, 0, {hostAd, prompt, hostAd, prompt}},
        {"host lacks the method", false, false, true, 0, {hostThenPrompt, prompt, hostThenPrompt}},
        {"player rated", false, false, false, 1, {hostAd, none, hostAd, none}},
        {"player declined this run", false, false, false, 2, {hostAd, none, hostAd}},
        {"rated, interstitial ready", true, false, false, 1, {ad, none, ad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommanBridge* bridge = CommanBridge::getInstance();
        // The bridge is shared by all the cases. One with three calls leaves it on turn 2, so each
        // case starts the cycle afresh.
        bridge->fullAdTurn = 1;
        ads.setAvailable("gameover", c.gameoverAvailable);
        if (c.hostMissing)
            host.removeMethod("showApplovinFullAd");
        else
            host.setResult("showApplovinFullAd", c.hostShows);
        storeReview(c.review);
        // Two calls make a full cycle, so the third and fourth check that it repeats.
        for (size_t i = 0; i < c.outcomes.size(); ++i)
            EXPECT_EQ(callOutcome(), c.outcomes[i]) << "call " << i + 1;
    }
}

TEST_F(PacingTest, TurnAdvancesOneTwoOne) {
    CommanBridge* bridge = CommanBridge::getInstance();
    bridge->loadKelvorn();
    // The first entry is the turn left by set-up, so four calls give five values.
    std::vector<int> turns = {bridge->fullAdTurn};
    for (int i = 0; i < 4; ++i) {
        bridge->showFullAd();
        turns.push_back(bridge->fullAdTurn);
    }
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(PacingTest, BeforeSetUpACallOnlyMovesToTheInterstitialTurn) {
    CommanBridge* bridge = CommanBridge::getInstance();
    // Turn 0 exists only before set-up. The first call sends nothing and moves to 1, and the
    // second makes the usual attempt with its fallbacks.
    ASSERT_EQ(bridge->fullAdTurn, 0);
    EXPECT_EQ(callOutcome(), (std::vector<std::string>{}));
    EXPECT_EQ(bridge->fullAdTurn, 1);
    EXPECT_EQ(callOutcome(), (std::vector<std::string>{"host:showApplovinFullAd", "prompt"}));
}

TEST_F(PacingTest, HostAdResultIsLoggedAfterTheCall) {
    struct Case {
        const char* name;
        bool missing;
        bool shows;
        std::vector<std::string> lines;
    } cases[] = {
        {"shown",
         false,
         true,
         {"call showApplovinFullAd", "ShowApplovinFullAd", "full ad result = 1"}},
        {"not shown",
         false,
         false,
         {"call showApplovinFullAd", "ShowApplovinFullAd", "full ad result = 0"}},
        {"missing", true, false, {"call showApplovinFullAd", "full ad result = 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommanBridge::getInstance()->fullAdTurn = 1;
        // A stored 1 keeps the rating prompt away, so its log lines do not mix with those of the
        // host ad.
        storeReview(1);
        if (c.missing)
            host.removeMethod("showApplovinFullAd");
        else
            host.setResult("showApplovinFullAd", c.shows);
        callOutcome();
        std::vector<std::string> lines;
        for (const engine::TraceEvent& e : trace.events()) {
            // The host event comes first because the call is traced before the bridge logs its
            // result. A missing method gives result 0, the same as an ad not shown, but without
            // the "ShowApplovinFullAd" line.
            if (e.ev() == "host") lines.push_back("call " + e.str("method"));
            // The engine's own line about a method it cannot find is not the bridge's.
            if (e.ev() == "log" && e.str("text").find("host:") != 0) lines.push_back(e.str("text"));
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(PacingTest, HostIsCalledOnTheBuildsClassPath) {
    CommanBridge::getInstance()->fullAdTurn = 1;
    callOutcome();
    std::vector<engine::TraceEvent> calls = trace.ofType("host");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].str("class"), AppActivityClassName);
    // The JNI signature of a method that takes no arguments and returns a boolean, the answer that
    // decides on the fallback.
    EXPECT_EQ(calls[0].str("sig"), "()Z");
}

TEST_F(PacingTest, DeclinedPromptReturnsAfterTheNextSetUp) {
    CommanBridge* bridge = CommanBridge::getInstance();
    storeReview(2);
    // Starts on the prompt's own turn, so the empty outcome can come only from the stored 2.
    bridge->fullAdTurn = 2;
    EXPECT_EQ(callOutcome(), (std::vector<std::string>{}));
    bridge->loadKelvorn(); // the next launch's set-up
    // Set-up has put the cycle back to turn 1, so the prompt's turn has to be chosen again.
    bridge->fullAdTurn = 2;
    EXPECT_EQ(callOutcome(), (std::vector<std::string>{"prompt"}));
}

} // namespace
