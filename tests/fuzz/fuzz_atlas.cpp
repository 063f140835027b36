// The atlas frame-list reader on any bytes: frames with sane rectangles or a reason, never a
// crash.
#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::SpriteAtlasResult result =
        engine::parseSpriteAtlas(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (result.atlas.has_value() == !result.error.empty()) std::abort();
    if (!result.atlas) return 0;
    for (const auto& [name, frame] : result.atlas->frames)
        if (frame.rect.size.width <= 0 || frame.rect.size.height <= 0 ||
            frame.sourceSize.width < frame.rect.size.width || frame.texture.empty())
            std::abort();
    return 0;
}
