// SpriteAtlas: the frame list of one atlas page, read from a texture packer's property list
// (format 2 keys "frame", "offset", "rotated", "sourceSize"; format 3 keys "textureRect",
// "spriteOffset", "textureRotated", "spriteSourceSize"), with the page's picture file named in
// its metadata. Our packer adds "opaqueRect": a rectangle of the frame, from its top-left, whose
// every pixel and the pixels a filtered sprite samples with them are opaque; and "meshRects":
// rectangles of the frame, beside each other and the opaque one, outside of which every pixel a
// filtered sprite samples is wholly transparent.
#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SpriteFrame {
    std::string texture;    // the page's picture file
    Rect rect;              // on the page, in pixels from its top-left, at the picture's own size
    bool rotated = false;   // turned a quarter clockwise on the page
    Vec2 offset;            // of the trimmed picture's centre from the whole picture's, y up
    Size sourceSize;        // the whole picture, before trimming
    Rect opaque;            // on the page, like `rect`; empty when the packer gave none
    std::vector<Rect> mesh; // on the page, like `rect`; none when the packer gave none
};

struct SpriteAtlas {
    std::string texture;
    std::map<std::string, SpriteFrame> frames;
};

struct SpriteAtlasResult {
    std::optional<SpriteAtlas> atlas;
    std::string error;
    // Keys the list gives twice (the later kept), each with both places.
    std::vector<std::string> repeatedKeys;
};

// Parses a whole frame list; `fileName` names the page's picture when the metadata does not.
// A frame with a missing, malformed or out-of-range value (a source size beyond the largest
// picture the engine loads included), or a page named other than by a plain file name of the
// assets folder, refuses the whole list, and `error` says which.
SpriteAtlasResult parseSpriteAtlas(const char* data, size_t size, const std::string& fileName);

// "" when every frame lies on a page of the given size (a rotated frame takes its width
// upwards); otherwise the first frame that does not, and where.
std::string framesOutsidePage(const SpriteAtlas& atlas, int pageWidth, int pageHeight);

} // namespace engine
