// UTF-8 <-> UTF-16 for Java strings. JNI's own "UTF" functions speak modified UTF-8, which
// garbles characters outside the basic plane and rejects malformed input, so strings cross
// the JNI boundary as UTF-16 instead.
#pragma once

#include <string>
#include <string_view>

namespace engine::jni {

// Malformed sequences become U+FFFD, one for each maximal ill-formed subpart.
std::u16string utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine::jni
