// Sound effects with the game's fixed parameters.
#include "game/base/SoundEffect.h"

#include "engine/audio/AudioEngine.h"

namespace {

// Both kinds of playback come through here. No handle reaches the caller, so a looping effect is
// ended through stopAllSoundEffects, along with the others.
void play(const char* file, bool loop) {
    engine::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

} // namespace

void playSoundEffect(const char* file) {
    play(file, false);
}

void playLoopingSoundEffect(const char* file) {
    play(file, true);
}

void stopAllSoundEffects() {
    engine::AudioEngine::getInstance()->stopAllEffects();
}
