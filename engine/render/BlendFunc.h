// BlendFunc: the source and destination factors a quad is blended with. Textures hold
// premultiplied alpha, so the default is (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once

#include <GLES2/gl2.h>

namespace engine {

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaPremultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc additive() { return {GL_SRC_ALPHA, GL_ONE}; }
    // Writes the source as it is: the renderer turns blending off for it.
    static constexpr BlendFunc disable() { return {GL_ONE, GL_ZERO}; }
};

} // namespace engine
