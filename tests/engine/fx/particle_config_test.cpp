// Tests of reading particle files: keys, defaults, the emission rate rule and bad files.
#include "engine/fx/ParticleConfig.h"
#include "particle_files.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

using engine::ParticleConfig;
using fxtest::real;
using fxtest::text;

namespace {

// The last argument is only a name for log lines; the tests below look for "test.plist" in them to
// see that a message tells which file it is about.
std::optional<ParticleConfig> load(const std::string& file) {
    return ParticleConfig::fromText(file.data(), file.size(), "test.plist");
}

// Collects the engine's log lines in memory while a test runs. The sink is a member of the fixture
// and Trace is given its address, so it has to be detached before the fixture is destroyed.
class ParticleConfigLog : public testing::Test {
  protected:
    void SetUp() override { engine::Trace::attach(&sink_); }
    void TearDown() override { engine::Trace::detach(&sink_); }
    size_t lines() const { return sink_.count("log"); }
    // Throws when nothing was logged, so callers assert that there is one line before they read
    // it.
    std::string firstLine() const { return sink_.ofType("log").at(0).str("text"); }

    engine::MemoryTraceSink sink_;
};

TEST(ParticleConfig, ReadsTheDesignerKeys) {
    // Every number here is written by real() as a decimal, so the count of 250 arrives as
    // "250.000000". Integer, enum and flag fields must therefore accept a <real> element too.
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
    // The file gives modes as numbers: emitterType 1 is Radius, just as positionType 1 further
    // down is Relative.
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
    // The file has no startColorGreen, so this channel keeps its default of 1 although red beside
    // it was read. Colour channels are filled one by one, not as a whole.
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
    // A default-constructed config is the reference, so changing the default count needs no change
    // here. The values spelled out below are fixed on purpose: changing one of those defaults
    // fails this test.
    const ParticleConfig d;
    EXPECT_EQ(c->maxParticles, d.maxParticles);
    EXPECT_EQ(c->duration, ParticleConfig::kInfinite);
    EXPECT_EQ(c->mode, ParticleConfig::EmitterMode::Gravity);
    EXPECT_EQ(c->positionType, ParticleConfig::PositionType::Free);
    EXPECT_EQ(c->finishSize, ParticleConfig::kSameSize);
    EXPECT_EQ(c->startColor, (engine::Color4F{1, 1, 1, 1}));
    EXPECT_EQ(c->blendSource, 1u);
    // 0x303 is 771, OpenGL's GL_ONE_MINUS_SRC_ALPHA. Together with source 1, GL_ONE, it is the
    // usual pair for premultiplied colours.
    EXPECT_EQ(c->blendDestination, 0x303u);
    EXPECT_TRUE(c->textureFileName.empty());
    EXPECT_TRUE(c->textureImage.empty());
}

// One file and the rate it must lead to. GoogleTest finds PrintTo through the argument's type and
// prints the case name instead of the raw bytes of the struct.
struct RateCase {
    const char* name;
    std::vector<fxtest::Key> keys;
    float rate;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class EmissionRate : public testing::TestWithParam<RateCase> {};

// An emissionRate key in the file wins; without one, the rate is maxParticles divided by the
// lifespan, which keeps about maxParticles alive at once.
TEST_P(EmissionRate, FollowsTheFileOrTheCountOverTheLifespan) {
    const auto c = load(fxtest::particleFile(GetParam().keys));
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->emissionRate, GetParam().rate);
}

// 33 is taken as given although a count is there too. A given 0 also stands, so it is the presence
// of the key that counts, not its value. Without the key, 200 particles over 4 s make 50 a second,
// and a lifespan of 0 gives 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Files, EmissionRate,
    testing::Values(
        RateCase{"Given", {real("emissionRate", 33), real("maxParticles", 200)}, 33},
        RateCase{"GivenZero", {real("emissionRate", 0), real("maxParticles", 200)}, 0},
        RateCase{"FromCountAndLife", {real("maxParticles", 200), real("particleLifespan", 4)}, 50},
        RateCase{"LifeWithoutTime", {real("maxParticles", 200), real("particleLifespan", 0)}, 0}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST_F(ParticleConfigLog, MalformedFileLogsOneLineAndGivesNothing) {
    // Empty text, a key without its value, a well-formed plist whose root is not a dict, and text
    // that is no XML at all.
    for (const char* bad : {"", "<plist><dict><key>maxParticles</key></dict></plist>",
                            "<plist><array/></plist>", "not a plist"}) {
        // The sink keeps its events between rounds; without clearing, the second input would see
        // two lines.
        sink_.clear();
        EXPECT_FALSE(load(bad)) << bad;
        // Stops the test when nothing was logged, before firstLine() reads the first entry.
        ASSERT_EQ(lines(), 1u) << bad;
        EXPECT_NE(firstLine().find("test.plist"), std::string::npos) << firstLine();
    }
}

TEST_F(ParticleConfigLog, BrokenEmbeddedImageIsDroppedWithOneLine) {
    // An asterisk is not a base64 digit, so the picture already fails to decode. That costs only
    // the picture: the file still loads and its texture name is still read.
    const auto c = load(fxtest::particleFile(
        {text("textureImageData", "H4sI****"), text("textureFileName", "spark.png")}));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->textureImage.empty());
    EXPECT_EQ(c->textureFileName, "spark.png");
    EXPECT_EQ(lines(), 1u);
}

// A particle file of one key whose value is the given plist element.
std::string fileWithValue(const std::string& key, const std::string& element) {
    // The element goes in verbatim, which allows kinds of value that particleFile() does not
    // write, such as arrays, integers and nan.
    return "<plist><dict><key>" + key + "</key>" + element + "</dict></plist>";
}

// One key with a value that has to be refused. The key serves twice: it goes into the file and is
// then searched for in the log line.
struct BadValueCase {
    const char* name;
    const char* key;
    const char* element;
    // The line names the key and says what was wrong with the value.
    const char* said;
    friend void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes from WithParamInterface, because TestWithParam would bring in testing::Test
// a second time beside the one ParticleConfigLog already derives from.
class ParticleBadValue : public ParticleConfigLog,
                         public testing::WithParamInterface<BadValueCase> {};

// Out-of-range numbers and values of the wrong kind keep the default, each with one line.
TEST_P(ParticleBadValue, KeepsTheDefaultWithOneLine) {
    const BadValueCase& c = GetParam();
    const auto config = load(fileWithValue(c.key, c.element));
    ASSERT_TRUE(config);
    // The checks below cover the field of every key used in the cases, whichever one is bad. A
    // case with a new key needs its own check here, or only its log line is tested.
    const ParticleConfig defaults;
    EXPECT_EQ(config->maxParticles, defaults.maxParticles);
    EXPECT_EQ(config->positionType, defaults.positionType);
    EXPECT_EQ(config->blendSource, defaults.blendSource);
    EXPECT_EQ(config->blendDestination, defaults.blendDestination);
    EXPECT_EQ(config->startSize, defaults.startSize);
    EXPECT_EQ(config->duration, defaults.duration);
    EXPECT_TRUE(config->textureFileName.empty());
    ASSERT_EQ(lines(), 1u);
    EXPECT_NE(firstLine().find(c.key), std::string::npos) << firstLine();
    EXPECT_NE(firstLine().find(c.said), std::string::npos) << firstLine();
    EXPECT_NE(firstLine().find("test.plist"), std::string::npos) << firstLine();
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParticleBadValue,
    testing::Values(
        BadValueCase{"NegativeBlendSource", "blendFuncSource", "<real>-1</real>", "out of range"},
        BadValueCase{"HugeBlendDestination", "blendFuncDestination", "<real>1e10</real>",
                     "out of range"},
        BadValueCase{"HugeCount", "maxParticles", "<real>1e10</real>", "out of range"},
        BadValueCase{"NanCount", "maxParticles", "<real>nan</real>", "out of range"},
        BadValueCase{"NegativeCount", "maxParticles", "<integer>-5</integer>", "out of range"},
        BadValueCase{"HugePositionType", "positionType", "<real>3e9</real>", "out of range"},
        BadValueCase{"UnknownPositionType", "positionType", "<integer>7</integer>",
                     "out of range"},
        BadValueCase{"InfiniteSize", "startParticleSize", "<real>inf</real>", "out of range"},
        BadValueCase{"SizeBeyondFloat", "startParticleSize", "<real>1e39</real>", "out of range"},
        BadValueCase{"CountAsArray", "maxParticles", "<array><real>5</real></array>", "array"},
        BadValueCase{"DurationAsWords", "duration", "<string>forever</string>", "not a number"},
        BadValueCase{"TextureNameAsNumber", "textureFileName", "<integer>5</integer>",
                     "integer"},
        BadValueCase{"TextureNameAsDict", "textureFileName", "<dict/>", "dict"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

TEST_F(ParticleConfigLog, ValuesInRangeAreReadQuietly) {
    // The accepted spellings: an integer, a whole number written as <real> for an enum field, and
    // a number inside a <string>. None of them may cause a log line.
    const auto config = load("<plist><dict><key>maxParticles</key><integer>100000</integer>"
                             "<key>positionType</key><real>2</real>"
                             "<key>blendFuncSource</key><integer>770</integer>"
                             "<key>duration</key><string>2.5</string></dict></plist>");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 100000);
    EXPECT_EQ(config->positionType, ParticleConfig::PositionType::Grouped);
    EXPECT_EQ(config->blendSource, 770u);
    // 2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(config->duration, 2.5f);
    EXPECT_EQ(lines(), 0u);
}

} // namespace
