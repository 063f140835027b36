// Typed reads and set-and-flush writes of the engine's settings store.
#include "game/base/Settings.h"

#include "engine/storage/UserDefault.h"

namespace {

// Gives typed access to the engine's key-value store, the overload being picked by the setting's
// value type. A read hands over the setting's own fallback with its key. A write sets first and
// flushes second, so that the flush covers the new value.
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

bool readSetting(const StoredSetting<bool>& setting) {
    return store()->getBoolForKey(setting.key, setting.whenMissing);
}

int readSetting(const StoredSetting<int>& setting) {
    return store()->getIntegerForKey(setting.key, setting.whenMissing);
}

float readSetting(const StoredSetting<float>& setting) {
    return store()->getFloatForKey(setting.key, setting.whenMissing);
}

void writeSetting(const StoredSetting<bool>& setting, bool value) {
    store()->setBoolForKey(setting.key, value);
    store()->flush();
}

void writeSetting(const StoredSetting<int>& setting, int value) {
    store()->setIntegerForKey(setting.key, value);
    store()->flush();
}

void writeSetting(const StoredSetting<float>& setting, float value) {
    store()->setFloatForKey(setting.key, value);
    store()->flush();
}

bool isStored(const char* key) {
    return store()->hasKey(key);
}

void allowPostponedReview() {
    // Only 2 gets past this line. A missing key reads as 0 and returns without a write, and a
    // stored 1 stays.
    if (readSetting(Setting::isReviewCancle) != ReviewState::kNotThisRun) return;
    writeSetting(Setting::isReviewCancle, ReviewState::kMayAsk);
}
