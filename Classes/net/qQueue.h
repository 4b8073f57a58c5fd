#pragma once
// First-in first-out queue of packet records between two threads, each call under its own lock.
// One consumer only: it reads Front() and then Pop() in two locked steps.
#include <pthread.h>

#include <cstddef>
#include <deque>

class qQueue {
public:
    qQueue();
    qQueue(const qQueue&) = delete;
    qQueue& operator=(const qQueue&) = delete;
    virtual ~qQueue();

    void Push(void* item);
    void* Front();
    void Pop();
    // Locked too: an unlocked look would race the producer's push.
    bool IsEmpty() const;
    size_t GetSize();
    // Removes every item, giving each packet record back to the packet cache.
    void Clear();

private:
    std::deque<void*> m_items;
    mutable pthread_mutex_t m_mutex;
};
