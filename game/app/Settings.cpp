// Set-and-flush writes to the engine's settings store.
#include "game/app/Settings.h"

#include "engine/storage/UserDefault.h"
#include "game/app/GameGlobals.h"

namespace {

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

void saveBoolSetting(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void saveIntSetting(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void saveFloatSetting(const char* key, float value) {
    store()->setFloatForKey(key, value);
    store()->flush();
}

void allowPostponedReview() {
    // A store without this key reads as kMayAsk, which fails the test like a stored 0 or 1. Only a
    // stored kNotThisRun gets past the return, so an ordinary launch costs one read and no flush.
    if (store()->getIntegerForKey(SettingKey::isReviewCancle, ReviewState::kMayAsk) !=
        ReviewState::kNotThisRun)
        return;
    saveIntSetting(SettingKey::isReviewCancle, ReviewState::kMayAsk);
}
