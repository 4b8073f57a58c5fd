#include "net/qQueue.h"

#include <cerrno>

#include "net/qNetData.h"
#include "net/qNetDataCache.h"

namespace {
struct QueueLock {
    explicit QueueLock(pthread_mutex_t* m) : mutex(m) { pthread_mutex_lock(mutex); }
    ~QueueLock() { pthread_mutex_unlock(mutex); }
    pthread_mutex_t* mutex;
};
}  // namespace

qQueue::qQueue() { pthread_mutex_init(&m_mutex, nullptr); }

qQueue::~qQueue() {
    Clear();
    while (pthread_mutex_destroy(&m_mutex) == EBUSY) {
        pthread_mutex_lock(&m_mutex);
        pthread_mutex_unlock(&m_mutex);
    }
}

void qQueue::Push(void* item) {
    QueueLock lock(&m_mutex);
    m_items.push_back(item);
}

void* qQueue::Front() {
    QueueLock lock(&m_mutex);
    return m_items.empty() ? nullptr : m_items.front();
}

void qQueue::Pop() {
    QueueLock lock(&m_mutex);
    if (!m_items.empty()) m_items.pop_front();
}

bool qQueue::IsEmpty() const {
    QueueLock lock(&m_mutex);
    return m_items.empty();
}

size_t qQueue::GetSize() {
    QueueLock lock(&m_mutex);
    return m_items.size();
}

void qQueue::Clear() {
    std::deque<void*> items;
    {
        QueueLock lock(&m_mutex);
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
