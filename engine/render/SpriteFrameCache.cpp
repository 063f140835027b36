// SpriteFrameCache: frame lists read through the asset search paths, checked against their
// pages' picture headers.
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>

namespace engine {
namespace {

// The page's size from the first bytes of its file: the frames are checked before the page
// is decoded, which comes later, ahead of the scene that draws it.
std::string checkPage(const SpriteAtlas& atlas) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(atlas.texture);
    if (path.empty()) return "its page " + atlas.texture + " is missing";
    const auto size = Image::pngFileHeaderSize(path);
    if (!size) return "its page " + atlas.texture + " has no PNG header";
    // Comes before the frame check, so an oversized page is reported as such even when its frames
    // would fit on it.
    if (!Image::fitsLimits(size->first, size->second))
        return "its page " + atlas.texture + " is beyond the largest picture loaded";
    // Empty when all frames fit, which the caller takes as no problem. A rotated frame
    // {{100,0},{60,20}} covers 20 by 60 here, so it needs a page at least 120 wide and 60 high.
    return framesOutsidePage(atlas, size->first, size->second);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const std::string text =
        FileUtils::getInstance()->getStringFromFile(plistFile, FileKind::Plist);
    if (text.empty()) return false;
    SpriteAtlasResult read = parseSpriteAtlas(text.data(), text.size(), plistFile);
    if (!read.atlas) {
        log("atlas %s: %s", plistFile.c_str(), read.error.c_str());
        return false;
    }
    // Both checks finish before the first take(), so a refused list leaves the frames already held
    // untouched.
    if (const std::string problem = checkPage(*read.atlas); !problem.empty()) {
        log("atlas %s: %s; none of its frames is used", plistFile.c_str(), problem.c_str());
        return false;
    }
    for (const std::string& repeated : read.repeatedKeys)
        log("atlas %s: %s", plistFile.c_str(), repeated.c_str());
    for (auto& [name, frame] : read.atlas->frames)
        take(plistFile, name, std::move(frame));
    return true;
}

// Reading the same list again replaces its own frames, which is no clash.
void SpriteFrameCache::take(const std::string& atlas, const std::string& name, SpriteFrame frame) {
    // Three cases: a name held from another list is logged as replaced, a new name is checked
    // against loose picture files, and a name from this same list passes silently.
    auto found = frames_.find(name);
    if (found != frames_.end() && found->second.atlas != atlas) {
        log("atlas %s: frame \"%s\" replaces the one of atlas %s (page %s)", atlas.c_str(),
            name.c_str(), found->second.atlas.c_str(), found->second.frame.texture.c_str());
    } else if (found == frames_.end()) {
        const std::string file = FileUtils::getInstance()->fullPathForFilename(name);
        if (!file.empty())
            log("atlas %s: frame \"%s\" hides the picture file %s", atlas.c_str(), name.c_str(),
                file.c_str());
    }
    // Must follow the log above, which still reads the old entry through `found`. Overwriting
    // keeps the map node, so a pointer handed out earlier for this name now sees the new frame.
    frames_[name] = {std::move(frame), atlas};
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // Points into the map: it survives later insertions but dangles after removeSpriteFrames().
    return it == frames_.end() ? nullptr : &it->second.frame;
}

std::vector<std::string>
SpriteFrameCache::textureFilesFor(const std::vector<std::string>& pictures) const {
    std::vector<std::string> files;
    for (const std::string& picture : pictures) {
        const SpriteFrame* frame = getSpriteFrameByName(picture);
        const std::string& file = frame ? frame->texture : picture;
        // With a.png and b.png both on page.png and c.png on none, asking for a, c, b gives
        // page.png, c.png.
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    return files;
}

} // namespace engine
