// Key names to key codes, for scripts and the desktop view.
#include "engine/input/KeyCode.h"

#include <utility>

namespace engine {

// Resolves a key name by trying the named keys first and then placing a single digit or lowercase
// letter in its block by offset.
int keyCodeFromName(const std::string& name) {
    static const std::pair<const char*, int> kNamed[] = {
        {"back", KeyCode::kBack}, {"escape", KeyCode::kEscape}, {"backspace", KeyCode::kBackspace},
        {"tab", KeyCode::kTab},   {"enter", KeyCode::kEnter},   {"space", KeyCode::kSpace},
        {"menu", KeyCode::kMenu}, {"left", KeyCode::kLeft},     {"right", KeyCode::kRight},
        {"up", KeyCode::kUp},     {"down", KeyCode::kDown},
    };
    for (const auto& [known, code] : kNamed) {
        if (name == known) return code;
    }
    // Empty names stop here too, so name[0] below is a real character.
    if (name.size() != 1) return KeyCode::kNone;
    char c = name[0];
    if (c >= '0' && c <= '9') return KeyCode::kDigit0 + (c - '0');
    // "c" gives 40 + 2 = 42; an uppercase "C" yields kNone.
    if (c >= 'a' && c <= 'z') return KeyCode::kLetterA + (c - 'a');
    return KeyCode::kNone;
}

} // namespace engine
