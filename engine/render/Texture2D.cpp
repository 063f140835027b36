// Texture upload and release.
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>

namespace engine {

// Creates autoreleased textures, fills them whole or in bands of rows, and deletes the GL name
// with the object. The factories start from an empty texture and call upload only when there is a
// size to give it. uploadRows then writes into storage that already exists.
Texture2D* Texture2D::createEmpty() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    Texture2D* texture = createEmpty();
    if (image.empty()) return texture;
    texture->upload(image.width(), image.height(), image.pixels().data());
    texture->opaque_ = image.isOpaque();
    return texture;
}

Texture2D* Texture2D::createBlank(int width, int height) {
    Texture2D* texture = createEmpty();
    if (width > 0 && height > 0) texture->upload(width, height, nullptr);
    return texture;
}

void Texture2D::uploadRows(const Image& image, int first, int count) {
    if (!name_ || image.width() != width_ || image.height() != height_) return;
    // The last band may be shorter: with height 100, first 96 and count 16, 4 rows are uploaded.
    count = std::min(count, height_ - first);
    if (first < 0 || count <= 0) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, count, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixel(0, first));
    // Until the band that reaches the bottom arrives, the texture counts as not opaque, so the
    // bands should go up in order.
    if (first + count == height_) opaque_ = image.isOpaque();
}

Texture2D::~Texture2D() {
    if (name_) glDeleteTextures(1, &name_);
}

bool Texture2D::upload(int width, int height, const void* pixels) {
    // The size is kept even without a GL context, so sprites are laid out and hit there too.
    width_ = width;
    height_ = height;
    glGenTextures(1, &name_);
    if (!name_) {
        log("texture: no GL texture for %dx%d (no context?)", width, height);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter expects mipmaps; none are uploaded here, so the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES2 requires clamped edges for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With null pixels this only allocates the storage, as createBlank needs.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return true;
}

} // namespace engine
