// Large buffers through the C library's allocation settings.
#include "engine/core/LargeBuffers.h"

#include <malloc.h>

namespace engine {

// Fixing the threshold also stops the C library from raising it after a big buffer is freed,
// which would put the next pictures in the heap for good.
void mapLargeBuffersApart() {
#if defined(__GLIBC__)
    constexpr int kThreshold = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
#endif
}

} // namespace engine
