// The sound effects more than one screen plays, by the names of their files.
#pragma once

namespace Sound {
// Every button's tap, and the next button's.
inline constexpr const char* kTap = "tap button.mp3";
// A piece or an ingredient picked up.
inline constexpr const char* kChoose = "choose.mp3";
// Goes with every sparkle burst.
inline constexpr const char* kSparkle = "particle_sparkle.mp3";
// The fire's loop on the home screen and over the grill.
inline constexpr const char* kGrillLoop = "BBQskewer.mp3";
} // namespace Sound
