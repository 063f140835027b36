// Texture2D: one GL texture of premultiplied RGBA, linear filtering, clamped edges. A texture
// of size 0 stands for a picture that could not be loaded; one without a GL name draws nothing.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <GLES2/gl2.h>

namespace engine {

class Image;

class Texture2D : public Ref {
  public:
    // Autoreleased, like nodes.
    static Texture2D* createEmpty();
    static Texture2D* createWithImage(const Image& image);
    // Storage for drawing into (render targets); its content starts undefined.
    static Texture2D* createBlank(int width, int height);
    // Rows [first, first + count) of `image`, into a blank texture of its size: a big picture
    // goes up over several frames. The last rows note whether the picture is opaque.
    void uploadRows(const Image& image, int first, int count);
    ~Texture2D() override;

    bool isEmpty() const { return name_ == 0; }
    GLuint getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    // Made from a picture without a transparent pixel: drawn at full opacity, it needs no blend.
    bool isOpaque() const { return opaque_; }

  private:
    Texture2D() = default;
    bool upload(int width, int height, const void* pixels);

    GLuint name_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
};

} // namespace engine
