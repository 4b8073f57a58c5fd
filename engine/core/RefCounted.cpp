/*
 * Drops references and deletes at zero; objects handed to the one shared pool lose that reference
 * at the next drain.
 */
#include "engine/core/RefCounted.h"

#include "engine/platform/Assert.h"

namespace engine {

void RefCounted::release() {
    QM_ASSERT(m_refCount > 0);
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
    // Swapping first keeps the loop's list fixed while destructors add objects.
    objects.swap(m_objects);
    for (RefCounted* object : objects) object->release();
}

}  // namespace engine
