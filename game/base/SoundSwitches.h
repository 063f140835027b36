// The music and sound switches: the only way the game turns music or sound effects on or off.
// The launch restores them; the home screen and the settings panel toggle them.
#pragma once

// Any value but 0.0 is on. Each stores its switch, flushes, and sets the volume that makes
// the music or the effects heard; neither starts or stops anything.
void setMusicStatus(float value);
void setSoundStatus(float value);

// The volumes a switch that is on sets: the music plays well under the effects.
inline constexpr float kMusicOnVolume = 0.2f;
inline constexpr float kEffectsOnVolume = 1.0f;
