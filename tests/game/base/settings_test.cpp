// Set-and-flush writes, and the per-launch return of a postponed rating prompt.
#include "engine/storage/UserDefault.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "tests/support/GameFixture.h"

namespace {

using SettingsTest = GameFixture;

TEST_F(SettingsTest, EveryWriteIsFlushedAtOnce) {
    writeSetting(Setting::isMusicOn, true);
    writeSetting(Setting::isReviewCancle, 7);
    writeSetting(Setting::AdScaleRatio, 0.914f);
    // The trace keeps call order, so this proves a flush follows each write before the next one
    // starts, not one flush at the end.
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{"isMusicOn=true", "flush", "isReviewCancle=7",
                                                      "flush", "AdScaleRatio=0.914", "flush"}));
    // Dropping the current instance makes the reads below depend on what was stored, not on values
    // still held in memory.
    engine::UserDefault::reset(); // what a new process would read
    EXPECT_TRUE(readSetting(Setting::isMusicOn));
    EXPECT_EQ(readSetting(Setting::isReviewCancle), 7);
    EXPECT_FLOAT_EQ(readSetting(Setting::AdScaleRatio), 0.914f);
}

// A missing banner ratio reads as full height, never 0, which would flatten the scene.
TEST_F(SettingsTest, AMissingKeyReadsAsItsDefault) {
    EXPECT_FALSE(readSetting(Setting::isGameLaunchFirstTime));
    EXPECT_FALSE(readSetting(Setting::isMusicOn));
    EXPECT_FALSE(readSetting(Setting::isSoundOn));
    EXPECT_EQ(readSetting(Setting::isReviewCancle), ReviewState::kMayAsk);
    EXPECT_EQ(readSetting(Setting::AdScaleRatio), ViewScale::kFull);
    EXPECT_TRUE(storeTrace().empty()) << "a read writes nothing";
}

// Only the postponed state 2 goes back to 0, with one write and one flush. States 0 and 1 stay as
// they are and cause no write at all.
TEST_F(SettingsTest, PostponedReviewIsAllowedAgainOthersKept) {
    struct Case {
        int stored;
        int after;
        std::vector<std::string> writes;
    } cases[] = {
        {0, 0, {}},
        {1, 1, {}},
        {2, 0, {"isReviewCancle=0", "flush"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::UserDefault::getInstance()->setIntegerForKey(SettingKey::isReviewCancle, c.stored);
        // The line above stores the starting state through UserDefault directly. Clearing the
        // trace afterwards leaves only what allowPostponedReview writes.
        trace.clear();
        allowPostponedReview();
        EXPECT_EQ(storeTrace(), c.writes);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingKey::isReviewCancle),
                  c.after);
    }
}

// With no stored key there is nothing postponed, so not even a 0 is written. The key stays absent
// and readSetting still answers with its default, kMayAsk.
TEST_F(SettingsTest, MissingReviewStateIsLeftMissing) {
    allowPostponedReview();
    EXPECT_TRUE(storeTrace().empty());
}

} // namespace
