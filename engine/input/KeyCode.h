// Key codes delivered to keyboard listeners. The Android back key and the escape key share
// one code, so a handler written for one answers both.
#pragma once

#include <string>

namespace engine {

namespace KeyCode {
constexpr int kNone = 0;
constexpr int kBack = 6;
constexpr int kEscape = kBack;
constexpr int kBackspace = 7;
constexpr int kTab = 8;
constexpr int kEnter = 9;
constexpr int kSpace = 10;
constexpr int kMenu = 11;
constexpr int kLeft = 20;
constexpr int kRight = 21;
constexpr int kUp = 22;
constexpr int kDown = 23;
// Digits and letters run in a block each: kDigit0 + n, kLetterA + n.
constexpr int kDigit0 = 30;
constexpr int kLetterA = 40;
} // namespace KeyCode

// The code of a key name as scripts spell it ("back", "escape", "enter", "a", "7", ...);
// kNone for a name it does not know.
int keyCodeFromName(const std::string& name);

} // namespace engine
