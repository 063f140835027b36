// Strings crossing to and from the host: any bytes as UTF-8 and as UTF-16. A converted string
// is well formed, so converting it there and back gives it again.
#include "engine/platform/jni/Utf16.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::jni::utf16ToUtf8;
    using engine::jni::utf8ToUtf16;
    const std::string_view utf8(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = utf8ToUtf16(utf8);
    if (utf8ToUtf16(utf16ToUtf8(wide)) != wide) std::abort();

    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const std::string narrow = utf16ToUtf8(units);
    if (utf16ToUtf8(utf8ToUtf16(narrow)) != narrow) std::abort();
    return 0;
}
