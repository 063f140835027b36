// Reference counting and the per-frame autorelease pool.
#include "engine/core/Ref.h"

namespace engine {

// Deletes an object once its count reaches zero; the pool stores references it owes a release
// until drain.
void Ref::release() {
    if (--count_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    // Swapped out first, so a destructor that autoreleases something cannot disturb the loop.
    pending.swap(objects_);
    for (Ref* object : pending)
        object->release();
}

} // namespace engine
