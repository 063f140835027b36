// The music and sound switches, kept in the globals and the settings store.
#include "game/base/SoundSwitches.h"

#include "engine/audio/AudioEngine.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"

void setMusicStatus(float value) {
    isMusicOn = value != 0.0f;
    writeSetting(Setting::isMusicOn, isMusicOn);
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(isMusicOn ? kMusicOnVolume : 0.0f);
}

void setSoundStatus(float value) {
    isSoundOn = value != 0.0f;
    writeSetting(Setting::isSoundOn, isSoundOn);
    engine::AudioEngine::getInstance()->setEffectsVolume(isSoundOn ? kEffectsOnVolume : 0.0f);
}
