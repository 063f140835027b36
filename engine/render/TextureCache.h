// TextureCache: textures by file name, loaded once and kept while something uses them.
#pragma once

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture that nothing else holds (the Director calls it after a scene change).
    void removeUnusedTextures();
};

} // namespace engine
