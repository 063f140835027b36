// Every sound the game names, opened through the SDL2_mixer back end the window plays with:
// headless runs record sounds and never open one, so a pack sound that does not decode would
// otherwise show only in the window.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"
#include "tests/assets/PackSounds.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

TEST(AssetPack, EverySoundTheGameNamesOpensThroughTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchBefore = files->getSearchPaths();
    files->setSearchPaths({QORVASH_ASSETS_DIR});
    engine::MemoryTraceSink sink;
    engine::Trace::attach(&sink);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackend(std::make_unique<engine::SdlMixerAudioBackend>());

    for (const auto& [name, kind] : kPackSounds) {
        SCOPED_TRACE(name);
        if (kind == SoundKind::Music) {
            audio->playBackgroundMusic(name, true);
            EXPECT_TRUE(audio->isBackgroundMusicPlaying());
            audio->stopBackgroundMusic();
        } else {
            EXPECT_NE(audio->playEffect(name, kind == SoundKind::Loop), 0u);
            audio->stopAllEffects();
        }
    }
    EXPECT_EQ(logTexts(sink), std::vector<std::string>{});

    audio->reset();
    engine::Trace::detach(&sink);
    files->setSearchPaths(searchBefore);
}
