// Tests of the particle system node: loading from files (embedded and named textures, bad
// files), emission through the frame loop, and how it draws: opacity, blend function from
// the file, mirroring, free and relative positions, global z-order.
#include "engine/fx/ParticleSystem.h"
#include "particle_files.h"
#include "engine/core/Trace.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Color4B;
using engine::ParticleSystem;
using fxtest::real;
using fxtest::text;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr engine::Vec2 kAt{320, 568};

// A white picture, opaque or see-through.
std::vector<uint8_t> whitePng(uint8_t alpha = 255) {
    // Colour stays 255 whatever the alpha, so the pixels are straight alpha, not premultiplied.
    // The half see-through blend cases depend on that.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i)
        rgba.insert(rgba.end(), {255, 255, 255, alpha});
    return engine::Image(8, 8, std::move(rgba)).encodePng();
}

// One white particle of 20 points that sits still for 10 s; `extra` keys override.
std::vector<fxtest::Key> stillSpark(std::vector<fxtest::Key> extra = {}, uint8_t alpha = 255) {
    // No speed is given, so the particle keeps its place, and at 100 a second it is there from the
    // first frames. The picture is packed with windowBits 31, which is 15 + 16, a gzip stream.
    std::vector<fxtest::Key> keys = {
        real("maxParticles", 1),
        real("emissionRate", 100),
        real("particleLifespan", 10),
        real("startParticleSize", 20),
        real("finishParticleSize", 20),
        text("textureImageData", fxtest::encodeBase64(fxtest::deflateBytes(whitePng(alpha), 31)))};
    // Overrides are appended, so a name can appear twice in the file, and the tests count on the
    // later value winning: maxParticles 1 followed by 50 gives 50.
    keys.insert(keys.end(), extra.begin(), extra.end());
    return keys;
}

// Runs particle files from a temporary folder through a real scene and reads back pixels. A test
// writes a file, creates a system from it, then lets show() or runWith() with step() draw frames
// before it looks at the screen.
class ParticleSystemTest : public GLFixture {
  protected:
    void SetUp() override {
        GLFixture::SetUp();
        // The search paths belong to a shared object that outlives the test, so they are saved
        // here and put back in TearDown. With only the temporary folder searched, no other asset
        // can stand in for a missing one.
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({folder_.path()});
        engine::Trace::attach(&trace_);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last.
        engine::Trace::detach(&trace_);
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        GLFixture::TearDown();
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        // A failed ASSERT leaves only this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(folder_.write(name, bytes));
    }
    ParticleSystem* load(const std::vector<fxtest::Key>& keys) {
        // Each call overwrites the same file, so a test may load several different systems in
        // turn.
        writeFile("test.plist", fxtest::particleFile(keys));
        return ParticleSystem::create("test.plist");
    }
    // A scene with `system` at kAt over a black background; runs `frames` frames.
    engine::Scene* show(ParticleSystem* system, int frames = 3) {
        // Set before the first frame, so that free particles are born at kAt and not at the old
        // position.
        system->setPosition(kAt);
        engine::Scene* scene = runWith(system);
        step(frames);
        return scene;
    }

    TempFolder folder_{"fx"};
    std::vector<std::string> savedPaths_;
    engine::MemoryTraceSink trace_;
};

TEST_F(ParticleSystemTest, EmitsStopsAndRestartsThroughTheFrameLoop) {
    ParticleSystem* system =
        load(stillSpark({real("maxParticles", 50), real("emissionRate", 60),
                         real("particleLifespan", 0.5), real("duration", -1)}));
    // 30 frames are half a second: 60 a second makes 30 particles, and the oldest are only just
    // reaching their 0.5 s lifespan.
    show(system, 30);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(double(system->getParticleCount()), 30, 2);
    system->stopSystem();
    // 40 frames are about 0.67 s, longer than any particle lives, so the screen is empty before
    // the restart. The 15 frames after it then bring 15 new ones.
    step(40);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    step(15);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(double(system->getParticleCount()), 15, 2);
}

TEST_F(ParticleSystemTest, DrawsItsParticlesWithTheEmbeddedTexture) {
    show(load(stillSpark()));
    EXPECT_TRUE(colorNear(pixelAt(kAt.x, kAt.y), kWhite));
    // A particle of 20 points reaches 10 to each side, so 15 points away the background must show.
    EXPECT_TRUE(colorNear(pixelAt(kAt.x + 15, kAt.y), kBlack));
}

TEST_F(ParticleSystemTest, LoadsANamedTextureBesideThePlist) {
    const std::vector<uint8_t> png = whitePng();
    // The plist names just "spark.png", while the search path is the folder above fx. The picture
    // is therefore found only if the name is resolved against the plist's own folder.
    writeFile("fx/spark.png", std::string(png.begin(), png.end()));
    writeFile("fx/named.plist",
              fxtest::particleFile({real("maxParticles", 1), real("emissionRate", 100),
                                    real("particleLifespan", 10), real("startParticleSize", 20),
                                    text("textureFileName", "spark.png")}));
    show(ParticleSystem::create("fx/named.plist"));
    EXPECT_TRUE(colorNear(pixelAt(kAt.x, kAt.y), kWhite));
}

TEST_F(ParticleSystemTest, OpacityOfTheSystemScalesEveryParticle) {
    ParticleSystem* system = load(stillSpark());
    // White at opacity 150 over black gives 255 * 150 / 255 = 150 in each colour channel.
    system->setOpacity(150);
    show(system);
    EXPECT_TRUE(colorNear(pixelAt(kAt.x, kAt.y), {150, 150, 150, 255}));
}

// The factors are ints because they also go into the file as numbers; the test casts them to
// GLenum to compare them.
struct BlendCase {
    const char* name;
    int source, destination;
    uint8_t textureAlpha;
    Color4B expected;
    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleBlend : public ParticleSystemTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlend, UsesTheBlendFunctionOfTheFile) {
    const BlendCase& c = GetParam();
    // Without red and green the white picture is drawn blue. Over the red background, the blue of
    // a pixel then shows what the source factor let through and the red what the destination
    // factor kept.
    ParticleSystem* system = load(
        stillSpark({real("blendFuncSource", c.source), real("blendFuncDestination", c.destination),
                    real("startColorRed", 0), real("startColorGreen", 0), real("finishColorRed", 0),
                    real("finishColorGreen", 0)},
                   c.textureAlpha));
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{GLenum(c.source), GLenum(c.destination)}));
    engine::LayerColor* red = engine::LayerColor::create({255, 0, 0, 255});
    system->setPosition(kAt);
    // As a child of the red layer, the system is drawn after it and so blends with its colour.
    red->addChild(system);
    runWith(red);
    step(3);
    EXPECT_TRUE(colorNear(pixelAt(kAt.x, kAt.y), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParticleBlend,
    testing::Values(
        BlendCase{"Premultiplied", GL_ONE, GL_ONE_MINUS_SRC_ALPHA, 255, {0, 0, 255, 255}},
        BlendCase{"Additive", GL_SRC_ALPHA, GL_ONE, 255, {255, 0, 255, 255}},
        BlendCase{"KeepsDestination", GL_ZERO, GL_ONE, 255, {255, 0, 0, 255}},
        // Half see-through pictures mix half and half, as the file's straight-alpha factors mean.
        BlendCase{
            "StraightAlphaHalf", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 128, {127, 0, 128, 255}},
        BlendCase{"AdditiveHalf", GL_SRC_ALPHA, GL_ONE, 128, {255, 0, 128, 255}}),
    [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

// The offsets are in points from kAt: one where the particle must be, one where it must not.
struct MirrorCase {
    const char* name;
    float scaleX;
    float litDx, darkDx;
    friend void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleMirror : public ParticleSystemTest, public testing::WithParamInterface<MirrorCase> {};

TEST_P(ParticleMirror, NegativeScaleMirrorsTheMotion) {
    // Flying right at 100 points a second.
    ParticleSystem* system = load(stillSpark({real("speed", 100), real("angle", 0)}));
    system->setScaleX(GetParam().scaleX);
    // 60 frames are one second, so the particle is about 100 points away. It is 10 points wide on
    // each side of its centre, which absorbs a frame's worth of difference.
    show(system, 60);
    EXPECT_TRUE(colorNear(pixelAt(kAt.x + GetParam().litDx, kAt.y), kWhite));
    // The opposite side is checked as well, so drawing the particle on both sides would fail.
    EXPECT_TRUE(colorNear(pixelAt(kAt.x + GetParam().darkDx, kAt.y), kBlack));
}

INSTANTIATE_TEST_SUITE_P(Scales, ParticleMirror,
                         testing::Values(MirrorCase{"Plain", 1, 100, -100},
                                         MirrorCase{"Mirrored", -1, -100, 100}),
                         [](const testing::TestParamInfo<MirrorCase>& info) {
                             return info.param.name;
                         });

// The number goes into the file as positionType: 0 is Free and 1 is Relative.
struct PositionCase {
    const char* name;
    int positionType;
    float litDx, darkDx;
    friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};

class ParticlePosition : public ParticleSystemTest,
                         public testing::WithParamInterface<PositionCase> {};

TEST_P(ParticlePosition, MovingTheSystemLeavesFreeParticlesBehind) {
    ParticleSystem* system = load(stillSpark({real("positionType", GetParam().positionType)}));
    show(system);
    // The only particle was born at the old place and lives for 10 s. With a limit of one, no new
    // particle can appear at the new place and blur the result.
    system->setPosition(kAt.x + 200, kAt.y);
    step(2);
    // Offsets are still measured from the old position: a free particle stays at 0, while a
    // relative one moves along to 200.
    EXPECT_TRUE(colorNear(pixelAt(kAt.x + GetParam().litDx, kAt.y), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(kAt.x + GetParam().darkDx, kAt.y), kBlack));
}

INSTANTIATE_TEST_SUITE_P(Types, ParticlePosition,
                         testing::Values(PositionCase{"Free", 0, 0, 200},
                                         PositionCase{"Relative", 1, 200, 0}),
                         [](const testing::TestParamInfo<PositionCase>& info) {
                             return info.param.name;
                         });

TEST_F(ParticleSystemTest, GlobalZOrderDrawsOverNodesAddedLater) {
    // The round with 0 is the control: the cover, added later, hides the particle. Only with 100
    // may the system come out on top.
    for (float z : {0.0f, 100.0f}) {
        ParticleSystem* system = load(stillSpark());
        system->setPosition(kAt);
        system->setGlobalZOrder(z);
        // At 64 points the cover is larger than the 20-point particle and hides it fully when
        // drawn last.
        engine::Sprite* cover =
            engine::Sprite::createWithTexture(solidTexture(64, 64, {255, 0, 0, 255}));
        cover->setPosition(kAt);
        engine::Node* root = engine::Node::create();
        root->addChild(system);
        root->addChild(cover);
        runWith(root);
        step(3);
        EXPECT_TRUE(colorNear(pixelAt(kAt.x, kAt.y), z > 0 ? kWhite : Color4B{255, 0, 0, 255}))
            << "global z " << z;
    }
}

// The logged text is only a part that the line must contain, so the rest of the wording may
// change.
struct BadFileCase {
    const char* name;
    const char* contents; // null: no file at all
    const char* logged;
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleBadFile : public ParticleSystemTest,
                        public testing::WithParamInterface<BadFileCase> {};

TEST_P(ParticleBadFile, GivesAnEmptySystemAndOneLogLine) {
    // With null contents nothing is written, and create() meets a name that does not exist.
    if (GetParam().contents) writeFile("bad.plist", GetParam().contents);
    ParticleSystem* system = ParticleSystem::create("bad.plist");
    // A bad file still gives a node, an empty one, so a caller can add it to a scene without a
    // null check.
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isEmpty());
    // Running 30 frames before the log is counted also shows that an empty system neither emits
    // nor logs again on each update.
    show(system, 30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(colorNear(pixelAt(kAt.x, kAt.y), kBlack));
    const std::vector<engine::TraceEvent> lines = trace_.ofType("log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].str("text").find(GetParam().logged), std::string::npos)
        << lines[0].str("text");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParticleBadFile,
    testing::Values(BadFileCase{"Missing", nullptr, "missing asset: bad.plist"},
                    BadFileCase{"NotXml", "{ maxParticles: 5 }", "bad.plist"},
                    BadFileCase{"Truncated", "<plist><dict><key>maxParticles</key><real>5</real>",
                                "bad.plist"},
                    BadFileCase{"NotADict", "<plist><array/></plist>", "bad.plist"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

} // namespace
