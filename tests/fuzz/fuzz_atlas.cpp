// The atlas frame-list reader on any bytes: frames with sane rectangles (an opaque one and a
// mesh within their unrotated frame) or a reason, never a crash; page names that stay in the
// assets folder; and the page check, on a page of a size taken from the input and on the largest
// page, refusing exactly the lists with a frame off it.
#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool within(const engine::Rect& part, const engine::SpriteFrame& frame) {
    const engine::Rect& r = frame.rect;
    return !frame.rotated && part.minX() >= r.minX() && part.minY() >= r.minY() &&
           part.maxX() <= r.maxX() && part.maxY() <= r.maxY();
}

bool partsWithin(const engine::SpriteFrame& frame) {
    if (!frame.opaque.empty() && !within(frame.opaque, frame)) return false;
    for (const engine::Rect& part : frame.mesh)
        if (!within(part, frame)) return false;
    return true;
}

bool fits(const engine::SpriteFrame& frame, int width, int height) {
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x + w <= float(width) && frame.rect.origin.y + h <= float(height);
}

void checkPage(const engine::SpriteAtlas& atlas, int width, int height) {
    bool allFit = true;
    for (const auto& [name, frame] : atlas.frames)
        allFit = allFit && fits(frame, width, height);
    if (engine::framesOutsidePage(atlas, width, height).empty() != allFit) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::SpriteAtlasResult result =
        engine::parseSpriteAtlas(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (result.atlas.has_value() == !result.error.empty()) std::abort();
    if (!result.atlas) return 0;
    const std::string& page = result.atlas->texture;
    if (page.empty() || page.find('/') != std::string::npos || page == "..") std::abort();
    for (const auto& [name, frame] : result.atlas->frames)
        if (frame.rect.size.width <= 0 || frame.rect.size.height <= 0 ||
            frame.sourceSize.width < frame.rect.size.width || frame.texture.empty() ||
            frame.sourceSize.width * frame.sourceSize.height > 4096.0f * 4096.0f ||
            !partsWithin(frame))
            std::abort();
    const int side = size >= 2 ? 1 + (data[size - 1] | data[size - 2] << 8) % 4096 : 1;
    checkPage(*result.atlas, side, 1 + (side * 7) % 4096);
    checkPage(*result.atlas, 16384, 16384);
    return 0;
}
