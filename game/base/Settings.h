// The values the game keeps across runs in the engine's settings store: each key with its type
// and the value a read gives when the store holds none, one typed read and one typed write for
// all of them. Every write is flushed at once, so a run that ends at any moment has kept it.
#pragma once

namespace SettingKey {
inline constexpr const char* isGameLaunchFirstTime = "isGameLaunchFirstTime";
inline constexpr const char* isMusicOn = "isMusicOn";
inline constexpr const char* isSoundOn = "isSoundOn";
inline constexpr const char* isReviewCancle = "isReviewCancle";
inline constexpr const char* AdScaleRatio = "AdScaleRatio";
} // namespace SettingKey

// The vertical scales "AdScaleRatio" holds: full height, and the room left for a banner of the
// ad plug-in or of the host's own ad network.
namespace ViewScale {
inline constexpr float kFull = 1.0f;
inline constexpr float kAdBanner = 0.914f;
inline constexpr float kHostBanner = 0.92f;
} // namespace ViewScale

// The values of "isReviewCancle".
namespace ReviewState {
inline constexpr int kMayAsk = 0;
inline constexpr int kRated = 1;
inline constexpr int kNotThisRun = 2;
} // namespace ReviewState

template <typename T> struct StoredSetting {
    const char* key;
    T whenMissing;
};

namespace Setting {
// True once the first-launch defaults have been written.
inline constexpr StoredSetting<bool> isGameLaunchFirstTime{SettingKey::isGameLaunchFirstTime,
                                                           false};
inline constexpr StoredSetting<bool> isMusicOn{SettingKey::isMusicOn, false};
inline constexpr StoredSetting<bool> isSoundOn{SettingKey::isSoundOn, false};
inline constexpr StoredSetting<int> isReviewCancle{SettingKey::isReviewCancle,
                                                   ReviewState::kMayAsk};
// A store without a ratio counts as full height: reading it as 0 would flatten the scene to
// nothing.
inline constexpr StoredSetting<float> AdScaleRatio{SettingKey::AdScaleRatio, ViewScale::kFull};
} // namespace Setting

bool readSetting(const StoredSetting<bool>& setting);
int readSetting(const StoredSetting<int>& setting);
float readSetting(const StoredSetting<float>& setting);
void writeSetting(const StoredSetting<bool>& setting, bool value);
void writeSetting(const StoredSetting<int>& setting, int value);
void writeSetting(const StoredSetting<float>& setting, float value);

// Whether the store holds the key at all: a missing value reads as its default.
bool isStored(const char* key);
template <typename T> bool isStored(const StoredSetting<T>& setting) {
    return isStored(setting.key);
}

// A rating prompt declined or postponed in an earlier run may be offered again: "isReviewCancle"
// 2 becomes 0; 0 and 1 are kept.
void allowPostponedReview();
