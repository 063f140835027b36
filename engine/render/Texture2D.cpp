// Texture upload and release.
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Pictures are kept as BGRA where GL takes it: that is the layout Mesa's llvmpipe samples on
// its fast path for screen-aligned rectangles (RGBA textures fall back to a slower fetch).
bool bgraTextures() {
    static const bool has = [] {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
    }();
    return has;
}

void uploadBgra(int width, int height, const void* rgba) {
    const auto* from = static_cast<const uint8_t*>(rgba);
    std::vector<uint8_t> bgra(from, from + size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < bgra.size(); i += 4)
        std::swap(bgra[i], bgra[i + 2]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                 bgra.data());
}

} // namespace

Texture2D* Texture2D::createEmpty() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    Texture2D* texture = createEmpty();
    if (!image.empty()) texture->upload(image.width(), image.height(), image.pixels().data());
    return texture;
}

Texture2D* Texture2D::createBlank(int width, int height) {
    Texture2D* texture = createEmpty();
    if (width > 0 && height > 0) texture->upload(width, height, nullptr);
    return texture;
}

Texture2D::~Texture2D() {
    if (name_) glDeleteTextures(1, &name_);
}

bool Texture2D::upload(int width, int height, const void* pixels) {
    // The size is kept even without a GL context, so layout and hit tests still work there.
    width_ = width;
    height_ = height;
    glGenTextures(1, &name_);
    if (!name_) {
        log("texture: no GL texture for %dx%d (no context?)", width, height);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Render targets stay RGBA: colour-renderable everywhere.
    if (pixels && bgraTextures())
        uploadBgra(width, height, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    return true;
}

} // namespace engine
