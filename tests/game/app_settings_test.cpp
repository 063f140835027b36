// Set-and-flush writes, and the per-launch return of a postponed rating prompt.
#include "engine/storage/UserDefault.h"
#include "game/app/GameGlobals.h"
#include "game/app/Settings.h"
#include "tests/support/GameFixture.h"

namespace {

using SettingsTest = GameFixture;

// These functions take any key as text, so short throwaway keys will do. The trace has to
// alternate value and flush for all three types.
TEST_F(SettingsTest, EveryWriteIsFlushedAtOnce) {
    saveBoolSetting("b", true);
    saveIntSetting("i", 7);
    saveFloatSetting("f", 0.914f);
    EXPECT_EQ(storeTrace(),
              (std::vector<std::string>{"b=true", "flush", "i=7", "flush", "f=0.914", "flush"}));
    engine::UserDefault::reset(); // what a new process would read
    // The fallbacks passed here, false, 0 and 0, all differ from the stored values, so a lost
    // write cannot pass as a successful read.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("b", false));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("i", 0), 7);
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("f", 0), 0.914f);
}

// The expected writes are part of each case: 2 is changed to 0 and flushed, while 0 and 1 must not
// even be rewritten with the same value.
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
        // Without this, the write that seeds the case could be counted among those of the call
        // under test.
        trace.clear();
        allowPostponedReview();
        EXPECT_EQ(storeTrace(), c.writes);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingKey::isReviewCancle),
                  c.after);
    }
}

// Nothing is seeded here, unlike the case with a stored 0: an absent key must stay absent, with no
// write and no flush.
TEST_F(SettingsTest, MissingReviewStateIsLeftMissing) {
    allowPostponedReview();
    EXPECT_TRUE(storeTrace().empty());
}

} // namespace
