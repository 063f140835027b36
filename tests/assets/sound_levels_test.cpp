// Checks every sound of the pack as decoded for playback: no clipping and no DC offset, peak and
// active levels within the band of its kind, spoken lines matched to each other and to the
// effects and starting at once, loops that join without a click, and music that the game's
// volumes keep under every effect.
#include "game/base/SoundSwitches.h"
#include "tests/assets/PackSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = QORVASH_ASSETS_DIR;
constexpr int kRate = 44100;

// Levels in dBFS. Effects share one active level but the spiky ones (grains, crunch) stay under
// it, held down by their peaks; the sizzle is a quiet bed under the grilling.
struct Band {
    double peak_low, peak_high, active_low, active_high;
};

const std::map<SoundKind, Band> kBands = {
    {SoundKind::Music, {-6.0, -0.5, -24.0, -14.0}},
    {SoundKind::Loop, {-9.0, -0.5, -30.0, -20.0}},
    {SoundKind::Effect, {-6.0, -0.5, -24.0, -14.0}},
    {SoundKind::Voice, {-6.0, -0.5, -17.0, -14.0}},
};

// A sample this close to full scale was clipped on the way (-0.01 dBFS).
constexpr float kFullScale = 0.999f;
// A mean offset above -60 dBFS is DC, not sound.
constexpr double kMaxDc = 0.001;
// Spoken lines sit within this many dB of their median, and their median within this many of
// the effects' median.
constexpr double kVoiceSpreadDb = 1.5;
constexpr double kVoiceToEffectsDb = 2.0;

struct Measured {
    std::string name;
    SoundKind kind;
    std::vector<float> pcm;
    double peak_db, active_db;
};

const std::vector<Measured>& PackLevels() {
    static const std::vector<Measured> measured = [] {
        std::vector<Measured> all;
        for (const auto& [name, kind] : kPackSounds) {
            std::string error;
            auto pcm = DecodeSound((kAssets / name).string(), kRate, error);
            EXPECT_FALSE(pcm.empty()) << name << ": " << error;
            const double peak = PeakDb(pcm), active = ActiveRmsDb(pcm, kRate);
            all.push_back({name, kind, std::move(pcm), peak, active});
        }
        return all;
    }();
    return measured;
}

std::vector<double> ActiveLevels(SoundKind kind) {
    std::vector<double> levels;
    for (const auto& m : PackLevels())
        if (m.kind == kind) levels.push_back(m.active_db);
    return levels;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first sample within 40 dB of the peak, in seconds.
double OnsetSeconds(const std::vector<float>& pcm) {
    const float peak = std::pow(10.0f, static_cast<float>(PeakDb(pcm)) / 20.0f);
    for (size_t i = 0; i < pcm.size(); ++i)
        if (std::fabs(pcm[i]) >= peak * 0.01f) return static_cast<double>(i) / kRate;
    return static_cast<double>(pcm.size()) / kRate;
}

TEST(SoundLevels, EverySoundIsCleanAndWithinTheBandOfItsKind) {
    for (const auto& m : PackLevels()) {
        if (m.pcm.empty()) continue;
        const Band& band = kBands.at(m.kind);
        const auto loudest = std::max_element(m.pcm.begin(), m.pcm.end(), [](float a, float b) {
            return std::fabs(a) < std::fabs(b);
        });
        EXPECT_LT(std::fabs(*loudest), kFullScale) << m.name << " clips";
        EXPECT_LT(std::fabs(MeanOf(m.pcm)), kMaxDc)
            << m.name << " has a DC offset of " << MeanOf(m.pcm);
        EXPECT_TRUE(m.peak_db >= band.peak_low && m.peak_db <= band.peak_high)
            << m.name << " peaks at " << m.peak_db << " dBFS, outside " << band.peak_low << ".."
            << band.peak_high;
        EXPECT_TRUE(m.active_db >= band.active_low && m.active_db <= band.active_high)
            << m.name << " is heard at " << m.active_db << " dBFS, outside " << band.active_low
            << ".." << band.active_high;
    }
}

TEST(SoundLevels, SpokenLinesMatchEachOtherAndTheEffects) {
    const double voices = Median(ActiveLevels(SoundKind::Voice));
    const double effects = Median(ActiveLevels(SoundKind::Effect));
    EXPECT_NEAR(voices, effects, kVoiceToEffectsDb) << "spoken lines against the effects";
    for (const auto& m : PackLevels()) {
        if (m.kind != SoundKind::Voice) continue;
        EXPECT_NEAR(m.active_db, voices, kVoiceSpreadDb) << m.name << " against the other lines";
    }
}

TEST(SoundLevels, SpokenLinesStartAtOnce) {
    for (const auto& m : PackLevels()) {
        if (m.kind != SoundKind::Voice) continue;
        EXPECT_LT(OnsetSeconds(m.pcm), 0.02) << m.name;
    }
}

TEST(SoundLevels, MusicStaysUnderEveryEffectAtTheGameVolumes) {
    const double music_gain = Decibels(kMusicOnVolume);
    const double effects_gain = Decibels(kEffectsOnVolume);
    for (const auto& music : PackLevels()) {
        if (music.kind != SoundKind::Music) continue;
        for (const auto& effect : PackLevels()) {
            if (effect.kind != SoundKind::Effect) continue;
            EXPECT_LE(music.active_db + music_gain, effect.active_db + effects_gain)
                << music.name << " is louder than " << effect.name;
        }
    }
}

// The step from the last sample back to the first is no bigger than the loop's own steps get.
TEST(SoundLevels, LoopsJoinWithoutAClick) {
    for (const auto& m : PackLevels()) {
        if ((m.kind != SoundKind::Music && m.kind != SoundKind::Loop) || m.pcm.size() < 2) continue;
        std::vector<float> steps;
        for (size_t i = 1; i < m.pcm.size(); ++i)
            steps.push_back(std::fabs(m.pcm[i] - m.pcm[i - 1]));
        auto usual = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), usual, steps.end());
        EXPECT_LE(std::fabs(m.pcm.front() - m.pcm.back()), *usual) << m.name;
    }
}

} // namespace
