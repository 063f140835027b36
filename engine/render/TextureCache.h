// TextureCache: textures by file name, loaded once and kept while anything uses them. A
// picture that cannot be loaded gives an empty texture and one line: "missing asset: NAME"
// when there is no such file, the decoder's reason when the file is broken.
#pragma once

#include "engine/core/Ref.h"

#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
  public:
    static TextureCache* getInstance();

    // Never null: the texture of the file, or the empty texture kept under its name.
    Texture2D* addImage(const std::string& fileName);
    // Null when the name has not been loaded.
    Texture2D* getTextureForKey(const std::string& fileName) const;
    // The file name a texture was loaded from; "" for textures not from the cache.
    std::string getKeyForTexture(const Texture2D* texture) const;
    // Drops the textures that only the cache holds (called at a scene change).
    void removeUnusedTextures();
    // Drops every texture, e.g. before the GL context goes away.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
