// The ads facade and the scripted ad plug-in: trace events, answers said from outside reaching
// the listener on the main thread, and calls that cannot be made.
#include "trace_fixture.h"
#include "plugins/Ads.h"
#include "plugins/ScriptedAds.h"

#include <functional>
#include <memory>
#include <thread>

namespace plugins {
namespace {

// Writes each callback as one line.
class AdsRecorder : public AdsListener {
  public:
    void adViewDidReceiveAd(const std::string& n) override { add("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& e) override {
        add("failed " + n + ": " + e);
    }
    void adViewWillPresentScreen(const std::string& n) override { add("will present " + n); }
    void adViewDidDismissScreen(const std::string& n) override { add("did dismiss " + n); }
    void adViewWillDismissScreen(const std::string& n) override { add("will dismiss " + n); }
    void adViewWillLeaveApplication(const std::string& n) override { add("will leave " + n); }

    std::vector<std::string> heard;
    // Runs in step with heard: entry i is the thread that delivered line i, so a test can check
    // where each callback ran as well as what it said.
    std::vector<std::thread::id> threads;

  private:
    void add(std::string line) {
        heard.push_back(std::move(line));
        threads.push_back(std::this_thread::get_id());
    }
};

// Gives each test a scripted plug-in already installed and a recorder already listening, so a test
// body starts from a working facade and takes away what it wants to see missing.
class AdsTest : public TraceFixture {
  protected:
    void SetUp() override {
        TraceFixture::SetUp();
        Ads::install(ads_.get());
        Ads::setListener(&listener_);
        // Setting the listener emits an event of its own, as the first test below expects.
        // Clearing here keeps this setup out of the exact event lists and out of lookups by index.
        trace_.clear();
    }
    void TearDown() override {
        // The facade is static and outlives the test, while ads_ is destroyed with the fixture
        // right after TearDown. Uninstalling first keeps the facade from holding a pointer to a
        // dead plug-in.
        Ads::install(nullptr);
        TraceFixture::TearDown();
    }

    std::unique_ptr<ScriptedAds> ads_ = std::make_unique<ScriptedAds>();
    AdsRecorder listener_;
};

TEST_F(AdsTest, EveryCallEmitsItsEvent) {
    ads_->setAvailable("gameover", true);
    Ads::init();
    Ads::setListener(&listener_);
    Ads::cache("home");
    Ads::isAvailable("home");
    Ads::isAvailable("gameover");
    Ads::show("home");
    Ads::show("gameover");
    EXPECT_EQ(events("ads"), (std::vector<std::string>{
                                 R"({"ev":"ads","op":"init"})",
                                 R"({"ev":"ads","op":"listener"})",
                                 R"({"ev":"ads","op":"cache","name":"home"})",
                                 R"({"ev":"ads","op":"available","name":"home","result":false})",
                                 R"({"ev":"ads","op":"available","name":"gameover","result":true})",
                                 R"({"ev":"ads","op":"show","name":"home","result":false})",
                                 R"({"ev":"ads","op":"show","name":"gameover","result":true})",
                             }));
    EXPECT_EQ(logLines(), 0u);
}

// The steps build on each other, since nothing resets the plug-in between them. The third step
// expects true only because the receive before it made the placement available and a dismissal
// must not change that; reordering the steps changes the expected values. "home" is asked each
// time to show that one placement's answers do not leak into another.
TEST_F(AdsTest, AvailabilityFollowsWhatTheNetworkSaid) {
    struct Step {
        std::function<void(ScriptedAds&)> say;
        bool available;
    };
    const std::vector<Step> steps = {
        {[](ScriptedAds&) {}, false},
        {[](ScriptedAds& a) { a.receive("gameover"); }, true},
        {[](ScriptedAds& a) { a.notify(AdsNotice::DidDismiss, "gameover"); }, true},
        {[](ScriptedAds& a) { a.fail("gameover", "timeout"); }, false},
        {[](ScriptedAds& a) { a.setAvailable("gameover", true); }, true},
        {[](ScriptedAds& a) { a.setAvailable("gameover", false); }, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].say(*ads_);
        EXPECT_EQ(Ads::isAvailable("gameover"), steps[i].available);
        EXPECT_FALSE(Ads::isAvailable("home"));
    }
}

TEST_F(AdsTest, ShowingLeavesThePlacementAvailable) {
    ads_->receive("gameover");
    Ads::show("gameover");
    Ads::show("gameover");
    EXPECT_TRUE(Ads::isAvailable("gameover"));
    // Reads the second show: the trace was cleared in SetUp and the two shows are the first facade
    // calls after that. Showing does not use the ad up, so the second one succeeds too.
    EXPECT_EQ(trace_.ofType("ads")[1].flag("result"), true);
}

TEST_F(AdsTest, CallbacksWaitForTheMainThreadAndKeepTheirOrder) {
    ads_->receive("home");
    ads_->fail("gameover", "no fill");
    ads_->notify(AdsNotice::WillPresent, "gameover");
    ads_->notify(AdsNotice::WillDismiss, "gameover");
    ads_->notify(AdsNotice::DidDismiss, "gameover");
    ads_->notify(AdsNotice::WillLeave, "home");
    EXPECT_TRUE(listener_.heard.empty());
    drain();
    EXPECT_EQ(listener_.heard,
              (std::vector<std::string>{"received home", "failed gameover: no fill",
                                        "will present gameover", "will dismiss gameover",
                                        "did dismiss gameover", "will leave home"}));
}

// Four threads queue 100 answers each, 400 in all, and the test's own thread drains them. Order is
// checked within each thread only, because the threads may interleave in any way.
TEST_F(AdsTest, AnswersFromOtherThreadsRunOnTheDrainingThread) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 100; ++i)
                ads_->receive(std::to_string(t) + ":" + std::to_string(i));
        });
    // Joining before the checks means that all 400 answers are queued by then, and that no other
    // thread is still running when the recorder is read.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(listener_.heard.empty());
    drain();
    ASSERT_EQ(listener_.heard.size(), 400u);
    for (std::thread::id id : listener_.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    for (int t = 0; t < 4; ++t) {
        // Walks the whole list once per thread and counts that thread's lines. For t = 2 it skips
        // lines that do not start with "received 2:" and expects 2:0, 2:1 and so on up to 2:99.
        // The final count of 100 catches lost lines at the end, which the comparison inside the
        // loop would not notice.
        int next = 0;
        for (const std::string& line : listener_.heard) {
            if (line.rfind("received " + std::to_string(t) + ":", 0) != 0) continue;
            EXPECT_EQ(line, "received " + std::to_string(t) + ":" + std::to_string(next++));
        }
        EXPECT_EQ(next, 100);
    }
}

TEST_F(AdsTest, ListenerIsTheOneSetWhenTheCallbackRuns) {
    AdsRecorder later;
    ads_->receive("home");
    // The listener changes while the answer is already queued. The answer must go to the new one,
    // so the listener is looked up when the callback runs and not when the answer was given.
    Ads::setListener(&later);
    drain();
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(later.heard, std::vector<std::string>{"received home"});
}

TEST_F(AdsTest, CallbackWithNoListenerIsDroppedWithOneLine) {
    Ads::setListener(nullptr);
    ads_->receive("home");
    drain();
    EXPECT_EQ(logLines(), 1u);
    EXPECT_TRUE(listener_.heard.empty());
}

TEST_F(AdsTest, CallbackOfADestroyedPluginIsDropped) {
    ads_->receive("home");
    // The queued callback outlives the plug-in here: the facade lets go of it first, then it is
    // destroyed, and only then is the queue drained. The callback has to notice this and do
    // nothing.
    Ads::install(nullptr);
    ads_.reset();
    drain();
    EXPECT_TRUE(listener_.heard.empty());
}

TEST_F(AdsTest, CallsThatCannotBeMadeLogOneLineEach) {
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"init", [] { Ads::init(); }},
        {"listener", [] { Ads::setListener(nullptr); }},
        {"cache", [] { Ads::cache("home"); }},
        {"available", [] { EXPECT_FALSE(Ads::isAvailable("home")); }},
        {"show", [] { Ads::show("home"); }},
    };
    // Makes "home" available in the plug-in, so the false expected from isAvailable below comes
    // from having no plug-in installed and not from an empty placement. The queued callback is
    // never drained and so adds no log line to the counts.
    ads_->receive("home");
    Ads::install(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace_.clear();
        c.call();
        EXPECT_EQ(logLines(), 1u);
        // A call that cannot be made is still traced: one event and one log line each.
        EXPECT_EQ(trace_.count("ads"), 1u);
    }
    Ads::install(ads_.get());
    // The plus sign turns each lambda into a plain function pointer. Lambdas have distinct types,
    // so without it the braced list would have no common type to loop over.
    for (auto call :
         {+[] { Ads::cache(nullptr); }, +[] { EXPECT_FALSE(Ads::isAvailable(nullptr)); },
          +[] { Ads::show(nullptr); }}) {
        trace_.clear();
        call();
        EXPECT_EQ(logLines(), 1u);
        ASSERT_EQ(trace_.count("ads"), 1u);
        // A null name is left out of the event instead of being written as an empty text. The
        // ASSERT above guards the index, which would be out of range if nothing had been traced.
        EXPECT_FALSE(trace_.ofType("ads")[0].has("name"));
    }
}

} // namespace
} // namespace plugins
