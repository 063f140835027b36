// Sound effects as every screen requests them: pitch 1.0, pan 0.0, gain 1.0. Whether they are
// heard is the effects volume's business, never a test of the sound switch.
#pragma once

void playSoundEffect(const char* file);
// The only looping effect the game has ("BBQskewer.mp3").
void playLoopingSoundEffect(const char* file);
void stopAllSoundEffects();
