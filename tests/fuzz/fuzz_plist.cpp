// The plist reader on any bytes: a tree or a reason, never a crash, however deep or broken.
#include "engine/fx/Plist.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::PlistResult result =
        engine::parsePlist(reinterpret_cast<const char*>(data), size);
    if (result.root.has_value() == !result.error.empty()) std::abort();
    if (result.root) result.root->asNumber(0);
    return 0;
}
