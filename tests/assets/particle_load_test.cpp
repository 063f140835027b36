// Every particle effect of the asset pack loads in the engine's particle system, finds its
// texture and puts particles on screen within its first half second.
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Plist.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;

namespace {

class ParticlePackTest : public HeadlessFixture {};

// Atlas pages' frame lists are property lists too, of no particle effect.
bool isFrameList(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const PlistResult plist = parsePlist(text.data(), text.size());
    return plist.root && plist.root->find("frames");
}

TEST_F(ParticlePackTest, EveryPlistLoadsWithItsTextureAndEmits) {
    openView();
    size_t plists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QORVASH_ASSETS_DIR)) {
        if (entry.path().extension() != ".plist" || isFrameList(entry.path())) continue;
        ++plists;
        const std::string name = entry.path().filename().string();
        Scene* scene = Scene::create();
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr) << name;
        EXPECT_FALSE(system->isEmpty()) << name;
        ASSERT_NE(system->getTexture(), nullptr) << name;
        EXPECT_GT(system->getTexture()->getContentSize().width, 0) << name;
        system->setPosition(320, 568);
        scene->addChild(system);
        Director::getInstance()->replaceScene(scene);
        advance(0.5);
        EXPECT_GT(system->getParticleCount(), 0u) << name;
    }
    EXPECT_GE(plists, 7u);
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("missing asset"), std::string::npos) << line;
}

} // namespace
