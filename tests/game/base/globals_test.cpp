// The shared state every run starts from, its reset and its part in the state hash, and the
// settings keys' spelling.
#include "engine/scene/StateHash.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "tests/support/GameFixture.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using GlobalsTest = GameFixture;

TEST_F(GlobalsTest, StartWithTheirDesignedValues) {
    EXPECT_EQ(screenSize, engine::Size(0, 0));
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // Copying the arrays into vectors compares all eight elements by value; comparing the arrays
    // themselves would compare addresses.
    EXPECT_EQ(std::vector<int>(stick_item_main, stick_item_main + 8),
              (std::vector<int>{0, 1, 1, 2, 1, 3, 0, 0}));
    EXPECT_EQ(std::vector<int>(stick_item_sub, stick_item_sub + 8),
              (std::vector<int>{0, 1, 1, 1, 3, 8, 0, 0}));
    EXPECT_EQ(Meet_int, 0);
    EXPECT_EQ(Meet_sub_int, 0);
    EXPECT_EQ(opacity, 0.0f);
    EXPECT_EQ(adCounter, 0);
    EXPECT_FALSE(isShareRunning);
}

// Every global is first moved off its starting value, so a reset that skipped a scalar would fail
// here. One changed element stands for each array.
TEST_F(GlobalsTest, ResetBringsBackTheStartingValues) {
    screenSize = engine::Size(640, 1136);
    isMusicOn = isSoundOn = false;
    stick_item_main[3] = 7;
    stick_item_sub[5] = 2;
    Meet_int = Meet_sub_int = adCounter = 4;
    opacity = 126.0f;
    isShareRunning = true;
    resetGameState();
    EXPECT_EQ(screenSize, engine::Size(0, 0));
    EXPECT_TRUE(isMusicOn && isSoundOn);
    EXPECT_EQ(stick_item_main[3], 2);
    EXPECT_EQ(stick_item_sub[5], 8);
    // The three counters were all set to 4, so this sum falls from 12 to 0.
    EXPECT_EQ(Meet_int + Meet_sub_int + adCounter, 0);
    EXPECT_EQ(opacity, 0.0f);
    EXPECT_FALSE(isShareRunning);
}

// A fresh hasher on each call keeps earlier input out, so two results differ only if the globals
// hashed between them differ.
uint64_t gameStateHash() {
    engine::StateHasher hasher;
    hashGameState(hasher);
    return hasher.value();
}

// Two runs whose nodes agree may still differ in what the screens hand on to each other.
TEST_F(GlobalsTest, EachIsPartOfTheStateHash) {
    // Each lambda moves one global off its starting value, so an unchanged hash points to that
    // global alone. The array changes hit index 7, the last element, going from 0 to 1, and index
    // 1, going from 1 to 2. A new shared global needs its own entry here to be covered.
    const std::function<void()> changes[] = {
        [] { screenSize.width = 1; },   [] { isMusicOn = false; },     [] { isSoundOn = false; },
        [] { stick_item_main[7] = 1; }, [] { stick_item_sub[1] = 2; }, [] { Meet_int = 3; },
        [] { Meet_sub_int = 2; },       [] { opacity = 0.5f; },        [] { adCounter = 1; },
        [] { isShareRunning = true; },
    };
    const uint64_t start = gameStateHash();
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_NE(gameStateHash(), start) << "change " << i;
        // Resetting inside the loop keeps changes from piling up, which would let a later entry
        // pass on an earlier one's difference. The equality check also shows that the hash repeats
        // for equal state.
        resetGameState();
        EXPECT_EQ(gameStateHash(), start);
    }
}

TEST_F(GlobalsTest, HostClassComesFromTheBuildSetting) {
    EXPECT_STREQ(AppActivityClassName, QORVASH_HOST_CLASS);
    EXPECT_EQ(std::string(AppActivityClassName).find('.'), std::string::npos)
        << "a JNI class path separates packages with '/'";
}

// These strings name values already saved on players' devices. Changing one, even the spelling of
// isReviewCancle, would make the saved value read as missing.
TEST_F(GlobalsTest, SettingKeysAreSpelledAsStored) {
    EXPECT_STREQ(SettingKey::isGameLaunchFirstTime, "isGameLaunchFirstTime");
    EXPECT_STREQ(SettingKey::isMusicOn, "isMusicOn");
    EXPECT_STREQ(SettingKey::isSoundOn, "isSoundOn");
    EXPECT_STREQ(SettingKey::isReviewCancle, "isReviewCancle");
    EXPECT_STREQ(SettingKey::AdScaleRatio, "AdScaleRatio");
}

} // namespace
