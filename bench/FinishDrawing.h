// The rasteriser works behind the GL calls: a drawing benchmark reads one pixel of the frame
// back before it stops the clock, so the frame's real cost is inside its time.
#pragma once

#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <cstdint>

inline void finishDrawing(const engine::Renderer& renderer) {
    const engine::RenderTarget& target = renderer.getFrameTarget();
    uint8_t pixel[4];
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glReadPixels(target.pixelWidth / 2, target.pixelHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixel);
}
