// Loading pictures through the asset search paths and keeping them by name.
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (Texture2D* cached = getTextureForKey(fileName)) return cached;
    Image image;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fileName);
    // A file that is there but does not decode has said why already.
    if (bytes.empty())
        log("missing asset: %s", fileName.c_str());
    else
        image = Image::decodePng(bytes, fileName);
    Texture2D* texture = Texture2D::createWithImage(image);
    textures_[fileName] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [name, cached] : textures_)
        if (cached.get() == texture) return name;
    return "";
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace engine
