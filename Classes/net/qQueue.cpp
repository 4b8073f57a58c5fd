/*
 * Guards a deque of packet records with a pthread mutex and disposes of leftover records on
 * Clear() and on destruction.
 */
#include "net/qQueue.h"

#include <cerrno>

#include "net/qLock.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

qQueue::qQueue() { pthread_mutex_init(&m_mutex, nullptr); }

qQueue::~qQueue() {
    Clear();
    // EBUSY means the mutex is still held; locking it waits for the holder to let go before the
    // next try.
    while (pthread_mutex_destroy(&m_mutex) == EBUSY) {
        pthread_mutex_lock(&m_mutex);
        pthread_mutex_unlock(&m_mutex);
    }
}

void qQueue::Push(void* item) {
    ScopedLock lock(&m_mutex);
    m_items.push_back(item);
}

void* qQueue::Front() {
    ScopedLock lock(&m_mutex);
    return m_items.empty() ? nullptr : m_items.front();
}

void qQueue::Pop() {
    ScopedLock lock(&m_mutex);
    if (!m_items.empty()) m_items.pop_front();
}

bool qQueue::IsEmpty() const {
    ScopedLock lock(&m_mutex);
    return m_items.empty();
}

size_t qQueue::GetSize() {
    ScopedLock lock(&m_mutex);
    return m_items.size();
}

void qQueue::Clear() {
    std::deque<void*> items;
    {
        ScopedLock lock(&m_mutex);
        // Takes the items out in one step, so neither the cache's lock nor the frees run while
        // this queue is locked.
        items.swap(m_items);
    }
    qNetDataCache* cache = qNetDataCache::instance();
    for (void* item : items) {
        if (cache)
            cache->free(static_cast<qNetData*>(item));
        else
            delete static_cast<qNetData*>(item);
    }
}
