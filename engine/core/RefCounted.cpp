/*
 * Deletes an object when its last reference is released, directly or through the shared pool.
 */
#include "engine/core/RefCounted.h"

#include <cassert>

namespace engine {

void RefCounted::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::current().add(this);
    return this;
}

ReleasePool& ReleasePool::current() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    std::vector<RefCounted*> objects;
    // The loop walks a local list, so releases that add to the pool can't disturb it.
    objects.swap(m_objects);
    for (RefCounted* object : objects) object->release();
}

}  // namespace engine
