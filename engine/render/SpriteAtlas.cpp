// SpriteAtlas: frame lists through the property-list reader, every value checked.
#include "engine/render/SpriteAtlas.h"

#include "engine/fx/Plist.h"
#include "engine/render/Image.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Larger than any page a GPU takes; keeps the arithmetic on frames far from overflow.
constexpr float kMaxCoordinate = 16384;

// A mesh of more rectangles would cost more in quads than it saves in pixels.
constexpr size_t kMaxMeshRects = 64;

// The numbers of a brace string such as "{{1,2},{3,4}}", `count` of them (any number for 0).
std::optional<std::vector<float>> numbers(const PlistValue* value, size_t count) {
    if (!value || value->kind() != PlistValue::Kind::String) return std::nullopt;
    std::vector<float> found;
    const char* p = value->text().c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double n = std::strtod(p, &end);
        if (end == p || !std::isfinite(n) || std::fabs(n) > kMaxCoordinate) return std::nullopt;
        found.push_back(float(n));
        p = end;
    }
    if (count != 0 && found.size() != count) return std::nullopt;
    return found;
}

// Looks a value up under its name in either format. The first key wins when both are present; null
// means neither is.
const PlistValue* either(const PlistValue& dict, const char* key, const char* otherKey) {
    const PlistValue* value = dict.find(key);
    return value ? value : dict.find(otherKey);
}

// A rectangle {x, y, w, h} given from the top-left of an unrotated frame, placed on the page;
// none when it is empty or reaches past the frame.
std::optional<Rect> partOfFrame(const float* r, const SpriteFrame& frame) {
    const Size drawn = frame.rect.size;
    if (frame.rotated || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 ||
        r[0] + r[2] > drawn.width || r[1] + r[3] > drawn.height)
        return std::nullopt;
    return Rect(frame.rect.origin + Vec2(r[0], r[1]), Size(r[2], r[3]));
}

// Whether two rectangles share any area (touching edges do not).
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Rectangles of the unrotated frame, none past its edge, none overlapping another or the opaque
// rectangle, so that no pixel is drawn twice.
bool readMesh(const PlistValue& value, SpriteFrame& frame) {
    const auto n = numbers(&value, 0);
    if (!n || n->empty() || n->size() % 4 != 0 || n->size() / 4 > kMaxMeshRects) return false;
    for (size_t i = 0; i < n->size(); i += 4) {
        const std::optional<Rect> rect = partOfFrame(n->data() + i, frame);
        if (!rect || overlaps(*rect, frame.opaque)) return false;
        for (const Rect& other : frame.mesh)
            if (overlaps(*rect, other)) return false;
        frame.mesh.push_back(*rect);
    }
    return true;
}

std::optional<SpriteFrame> readFrame(const PlistValue& dict, std::string& why) {
    if (dict.kind() != PlistValue::Kind::Dict) return why = "is not a dict", std::nullopt;
    const auto rect = numbers(either(dict, "frame", "textureRect"), 4);
    if (!rect || (*rect)[0] < 0 || (*rect)[1] < 0 || (*rect)[2] <= 0 || (*rect)[3] <= 0)
        return why = "has no frame rectangle", std::nullopt;
    SpriteFrame frame;
    frame.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    const auto size = numbers(either(dict, "sourceSize", "spriteSourceSize"), 2);
    if (!size || (*size)[0] < frame.rect.size.width || (*size)[1] < frame.rect.size.height)
        return why = "has no source size as large as its frame", std::nullopt;
    if (!Image::fitsLimits(double((*size)[0]), double((*size)[1])))
        return why = "has a source size beyond the largest picture loaded", std::nullopt;
    frame.sourceSize = Size((*size)[0], (*size)[1]);
    if (const PlistValue* offset = either(dict, "offset", "spriteOffset")) {
        const auto at = numbers(offset, 2);
        if (!at) return why = "has a malformed offset", std::nullopt;
        frame.offset = Vec2((*at)[0], (*at)[1]);
    }
    if (const PlistValue* rotated = either(dict, "rotated", "textureRotated")) {
        if (rotated->kind() != PlistValue::Kind::Bool)
            return why = "has a malformed rotation", std::nullopt;
        frame.rotated = rotated->text() == "true";
    }
    if (const PlistValue* opaque = dict.find("opaqueRect")) {
        const auto r = numbers(opaque, 4);
        const std::optional<Rect> onPage = r ? partOfFrame(r->data(), frame) : std::nullopt;
        if (!onPage)
            return why = "has an opaque rectangle outside its unrotated frame", std::nullopt;
        frame.opaque = *onPage;
    }
    if (const PlistValue* mesh = dict.find("meshRects")) {
        if (!readMesh(*mesh, frame)) return why = "has malformed mesh rectangles", std::nullopt;
    }
    return frame;
}

// Takes the first non-empty name in the metadata, as it is written there. Otherwise the list's own
// extension is swapped: "ui/menu.plist" gives "ui/menu.png".
std::string pageName(const PlistValue& root, const std::string& fileName) {
    if (const PlistValue* meta = root.find("metadata"))
        for (const char* key : {"textureFileName", "realTextureFileName"})
            if (const PlistValue* name = meta->find(key); name && !name->text().empty())
                return name->text();
    const size_t dot = fileName.rfind('.');
    return (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".png";
}

// A page is a file of the assets folder itself: no folder, no way out of it, no absolute path.
bool isPlainFileName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.find('\0') == std::string::npos;
}

std::string describe(const SpriteFrame& frame) {
    char text[160];
    std::snprintf(text, sizeof text, "{{%g,%g},{%g,%g}}%s", double(frame.rect.origin.x),
                  double(frame.rect.origin.y), double(frame.rect.size.width),
                  double(frame.rect.size.height), frame.rotated ? " rotated" : "");
    return text;
}

SpriteAtlasResult refused(std::string why) {
    return {std::nullopt, std::move(why), {}};
}

} // namespace

SpriteAtlasResult parseSpriteAtlas(const char* data, size_t size, const std::string& fileName) {
    PlistResult plist = parsePlist(data, size);
    if (!plist.root) return refused(plist.error);
    const PlistValue* frames = plist.root->find("frames");
    if (!frames || frames->kind() != PlistValue::Kind::Dict) return refused("no frames dict");
    SpriteAtlas atlas;
    atlas.texture = pageName(*plist.root, fileName);
    if (!isPlainFileName(atlas.texture))
        return refused("page \"" + atlas.texture + "\" is not a file name of the assets folder");
    for (const auto& [name, entry] : frames->entries()) {
        std::string why;
        std::optional<SpriteFrame> frame = readFrame(entry, why);
        if (!frame) return refused("frame \"" + name + "\" " + why);
        frame->texture = atlas.texture;
        atlas.frames.emplace(name, std::move(*frame));
    }
    return {std::move(atlas), "", std::move(plist.repeatedKeys)};
}

std::string framesOutsidePage(const SpriteAtlas& atlas, int pageWidth, int pageHeight) {
    for (const auto& [name, frame] : atlas.frames) {
        const Size onPage =
            frame.rotated ? Size(frame.rect.size.height, frame.rect.size.width) : frame.rect.size;
        if (frame.rect.origin.x + onPage.width <= float(pageWidth) &&
            frame.rect.origin.y + onPage.height <= float(pageHeight))
            continue;
        return "frame \"" + name + "\" " + describe(frame) + " lies outside its page " +
               atlas.texture + " (" + std::to_string(pageWidth) + "x" + std::to_string(pageHeight) +
               ")";
    }
    return "";
}

} // namespace engine
