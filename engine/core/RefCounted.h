#pragma once
// Intrusive reference counting with a per-frame release pool.
// create() functions return objects whose one reference is owned by the pool:
// whoever keeps the object past the current frame must retain() it.
#include <cstddef>
#include <vector>

namespace engine {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() { ++m_refCount; }
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the current release pool, which drops it when drained.
    RefCounted* autorelease();
    int referenceCount() const { return m_refCount; }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    int m_refCount = 1;
};

// The pool the director drains once per frame, after the frame is drawn.
class ReleasePool {
public:
    static ReleasePool& current();
    void add(RefCounted* object) { m_objects.push_back(object); }
    // Releases everything handed over so far (objects added while draining wait for the next drain).
    void drain();
    size_t pendingCount() const { return m_objects.size(); }

private:
    std::vector<RefCounted*> m_objects;
};

// Convenience for create(): construct, init, autorelease, or delete and return null.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

// Hands a freshly made object to the release pool and returns it typed.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
