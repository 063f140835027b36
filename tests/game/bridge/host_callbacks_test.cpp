// The host's native callbacks: they take effect on the main thread at the next frame, from
// whichever thread the host calls them on.
#include "engine/scene/Scene.h"
#include "game/base/GameGlobals.h"
#include "game/bridge/HostCallbacks.h"
#include "tests/support/GameFixture.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Which thread wrote each setting.
class SettingThreadSink : public engine::TraceSink {
  public:
    void write(const engine::TraceEvent& event) override {
        // Flushes, logs and other events are skipped, so the list has one entry per setting
        // written.
        if (event.ev() != "setting") return;
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> threads() const {
        // The lock covers the copy, and the caller then works on its own vector while other
        // threads may go on writing.
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    // Mutable so that the const reader can lock it as well.
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

class HostCallbacksTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = runEmptyScene();
        trace.clear();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(HostCallbacksTest, NothingHappensBeforeTheNextFrame) {
    isShareRunning = true;
    HostCallbacks::saveShareCallback();
    HostCallbacks::resetviewscale();
    EXPECT_TRUE(isShareRunning);
    EXPECT_TRUE(storeTrace().empty());
    step();
    EXPECT_FALSE(isShareRunning);
    // The ratio is stored in that same frame, although the scene needs a second to reach it.
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 0.92f);
}

TEST_F(HostCallbacksTest, HostBannerSqueezesThenReleases) {
    HostCallbacks::resetviewscale();
    advance(1.0);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.92f);
    HostCallbacks::resetviewscale1();
    advance(1.1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 1.0f);
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{"AdScaleRatio=0.92", "flush",
                                                      "AdScaleRatio=1.0", "flush"}));
}

TEST_F(HostCallbacksTest, BothInOneFrameEndAtFullHeight) {
    HostCallbacks::resetviewscale();
    HostCallbacks::resetviewscale1();
    advance(1.1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 1.0f);
}

TEST_F(HostCallbacksTest, CallsFromOtherThreadsTakeEffectOnTheMainThread) {
    SettingThreadSink writers;
    engine::Trace::attach(&writers);
    isShareRunning = true;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([i] {
            // Odd values of i, that is 1, 3, 5 and 7, give four ratio writes. The separate call
            // after the joins adds the fifth.
            if (i % 2) HostCallbacks::resetviewscale();
            HostCallbacks::saveShareCallback();
        });
    for (std::thread& t : threads)
        t.join();
    // The last word goes to a call made after all the others.
    std::thread([] { HostCallbacks::resetviewscale1(); }).join();
    // All the threads have finished, yet no frame has run, so the flag must be untouched.
    EXPECT_TRUE(isShareRunning);
    advance(1.1);
    EXPECT_FALSE(isShareRunning);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 1.0f);
    // The sink is a local object, so it has to be detached before the test returns.
    engine::Trace::detach(&writers);
    // Five writes, each made on the test's own thread, which is the one running the frames.
    EXPECT_EQ(writers.threads(), std::vector<std::thread::id>(5, std::this_thread::get_id()));
    for (const engine::TraceEvent& e : trace.ofType("setting"))
        EXPECT_EQ(e.frame(), trace.ofType("setting").front().frame()) << "all in one frame";
}

} // namespace
