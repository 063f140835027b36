// Tests of reading particle files: keys, defaults, the emission rate rule and bad files.
#include "engine/fx/ParticleConfig.h"
#include "particle_files.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

using engine::ParticleConfig;
using fxtest::real;
using fxtest::text;

namespace {

std::optional<ParticleConfig> load(const std::string& file) {
    return ParticleConfig::fromText(file.data(), file.size(), "test.plist");
}

class ParticleConfigLog : public testing::Test {
  protected:
    void SetUp() override { engine::Trace::attach(&sink_); }
    void TearDown() override { engine::Trace::detach(&sink_); }
    size_t lines() const { return sink_.count("log"); }
    std::string firstLine() const { return sink_.ofType("log").at(0).str("text"); }

    engine::MemoryTraceSink sink_;
};

TEST(ParticleConfig, ReadsTheDesignerKeys) {
    const auto c = load(fxtest::particleFile({real("maxParticles", 250),
                                              real("duration", 0.5),
                                              real("emitterType", 1),
                                              real("angle", 90),
                                              real("angleVariance", 10),
                                              real("speed", 120),
                                              real("sourcePositionx", 30),
                                              real("sourcePositiony", 40),
                                              real("sourcePositionVariancex", 5),
                                              real("sourcePositionVariancey", 6),
                                              real("gravityx", 1),
                                              real("gravityy", -300),
                                              real("radialAcceleration", 7),
                                              real("tangentialAccelVariance", 8),
                                              real("particleLifespan", 2),
                                              real("startParticleSize", 32),
                                              real("finishParticleSize", 4),
                                              real("startColorRed", 0.5),
                                              real("startColorVarianceAlpha", 0.25),
                                              real("finishColorGreen", 0.125),
                                              real("rotationEnd", 180),
                                              real("rotationIsDir", 1),
                                              real("maxRadius", 100),
                                              real("minRadiusVariance", 3),
                                              real("rotatePerSecond", 45),
                                              real("blendFuncSource", 770),
                                              real("blendFuncDestination", 1),
                                              real("positionType", 1),
                                              text("textureFileName", "fire.png")}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 250);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    EXPECT_EQ(c->mode, ParticleConfig::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(c->angleVariance, 10);
    EXPECT_FLOAT_EQ(c->speed, 120);
    EXPECT_EQ(c->sourcePosition, engine::Vec2(30, 40));
    EXPECT_EQ(c->sourcePositionVariance, engine::Vec2(5, 6));
    EXPECT_EQ(c->gravity, engine::Vec2(1, -300));
    EXPECT_FLOAT_EQ(c->radialAccel, 7);
    EXPECT_FLOAT_EQ(c->tangentialAccelVariance, 8);
    EXPECT_FLOAT_EQ(c->startSize, 32);
    EXPECT_FLOAT_EQ(c->finishSize, 4);
    EXPECT_FLOAT_EQ(c->startColor.r, 0.5f);
    EXPECT_FLOAT_EQ(c->startColor.g, 1);
    EXPECT_FLOAT_EQ(c->startColorVariance.a, 0.25f);
    EXPECT_FLOAT_EQ(c->finishColor.g, 0.125f);
    EXPECT_FLOAT_EQ(c->rotationEnd, 180);
    EXPECT_TRUE(c->rotationIsDir);
    EXPECT_FLOAT_EQ(c->maxRadius, 100);
    EXPECT_FLOAT_EQ(c->minRadiusVariance, 3);
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 45);
    EXPECT_EQ(c->blendSource, 770u);
    EXPECT_EQ(c->blendDestination, 1u);
    EXPECT_EQ(c->positionType, ParticleConfig::PositionType::Relative);
    EXPECT_EQ(c->textureFileName, "fire.png");
}

TEST(ParticleConfig, MissingKeysTakeDefaults) {
    const auto c = load(fxtest::particleFile({}));
    ASSERT_TRUE(c);
    const ParticleConfig d;
    EXPECT_EQ(c->maxParticles, d.maxParticles);
    EXPECT_EQ(c->duration, ParticleConfig::kInfinite);
    EXPECT_EQ(c->mode, ParticleConfig::EmitterMode::Gravity);
    EXPECT_EQ(c->positionType, ParticleConfig::PositionType::Free);
    EXPECT_EQ(c->finishSize, ParticleConfig::kSameSize);
    EXPECT_EQ(c->startColor, (engine::Color4F{1, 1, 1, 1}));
    EXPECT_EQ(c->blendSource, 1u);
    EXPECT_EQ(c->blendDestination, 0x303u);
    EXPECT_TRUE(c->textureFileName.empty());
    EXPECT_TRUE(c->textureImage.empty());
}

struct RateCase {
    const char* name;
    std::vector<fxtest::Key> keys;
    float rate;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class EmissionRate : public testing::TestWithParam<RateCase> {};

TEST_P(EmissionRate, FollowsTheFileOrTheCountOverTheLifespan) {
    const auto c = load(fxtest::particleFile(GetParam().keys));
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->emissionRate, GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EmissionRate,
    testing::Values(
        RateCase{"Given", {real("emissionRate", 33), real("maxParticles", 200)}, 33},
        RateCase{"GivenZero", {real("emissionRate", 0), real("maxParticles", 200)}, 0},
        RateCase{"FromCountAndLife", {real("maxParticles", 200), real("particleLifespan", 4)}, 50},
        RateCase{"LifeWithoutTime", {real("maxParticles", 200), real("particleLifespan", 0)}, 0}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST_F(ParticleConfigLog, MalformedFileLogsOneLineAndGivesNothing) {
    for (const char* bad : {"", "<plist><dict><key>maxParticles</key></dict></plist>",
                            "<plist><array/></plist>", "not a plist"}) {
        sink_.clear();
        EXPECT_FALSE(load(bad)) << bad;
        ASSERT_EQ(lines(), 1u) << bad;
        EXPECT_NE(firstLine().find("test.plist"), std::string::npos) << firstLine();
    }
}

TEST_F(ParticleConfigLog, BrokenEmbeddedImageIsDroppedWithOneLine) {
    const auto c = load(fxtest::particleFile(
        {text("textureImageData", "H4sI****"), text("textureFileName", "spark.png")}));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->textureImage.empty());
    EXPECT_EQ(c->textureFileName, "spark.png");
    EXPECT_EQ(lines(), 1u);
}

} // namespace
