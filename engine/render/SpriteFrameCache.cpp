// SpriteFrameCache: frame lists read through the asset search paths.
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(plistFile, FileKind::Plist);
    if (text.empty()) {
        log("missing asset: %s", plistFile.c_str());
        return false;
    }
    SpriteAtlasResult read = parseSpriteAtlas(text.data(), text.size(), plistFile);
    if (!read.atlas) {
        log("atlas %s: %s", plistFile.c_str(), read.error.c_str());
        return false;
    }
    for (auto& [name, frame] : read.atlas->frames)
        frames_[name] = std::move(frame);
    return true;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string>
SpriteFrameCache::textureFilesFor(const std::vector<std::string>& pictures) const {
    std::vector<std::string> files;
    for (const std::string& picture : pictures) {
        const SpriteFrame* frame = getSpriteFrameByName(picture);
        const std::string& file = frame ? frame->texture : picture;
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    return files;
}

} // namespace engine
