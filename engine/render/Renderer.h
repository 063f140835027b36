// Renderer: queues the frame's quads and commands, then batches and draws them.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Renderer {
public:
    // Binds the view's framebuffer, maps the design frame onto it and clears it.
    void beginFrame(Size designSize);
    // Sorts by global z-order, batches and draws what was queued, then serves frame captures.
    void endFrame();
};

} // namespace engine
