/*
 * Keeps a first-in, first-out list of small events behind one mutex, which each queue operation
 * holds for its whole body.
 */
#include "net/qEventSystem.h"

#include "net/qLock.h"

qEventSystem* qEventSystem::m_sys = nullptr;

qEventSystem* qEventSystem::shareEventSystem() {
    static qEventSystem* system = m_sys = new qEventSystem();
    return system;
}

qEventSystem::qEventSystem() { pthread_mutex_init(&m_mutex, nullptr); }

qEventSystem::~qEventSystem() { pthread_mutex_destroy(&m_mutex); }

void qEventSystem::push(sEvent event) {
    ScopedLock lock(&m_mutex);
    m_events.push_back(event);
}

// Copies the oldest event out and leaves it queued; event is untouched when the queue is empty.
// front() and pop() lock separately, so the pair suits a single consumer.
bool qEventSystem::front(sEvent& event) {
    ScopedLock lock(&m_mutex);
    if (m_events.empty()) return false;
    event = m_events.front();
    return true;
}

void qEventSystem::pop() {
    ScopedLock lock(&m_mutex);
    if (!m_events.empty()) m_events.pop_front();
}

bool qEventSystem::empty() {
    ScopedLock lock(&m_mutex);
    return m_events.empty();
}

size_t qEventSystem::getEventCount() {
    ScopedLock lock(&m_mutex);
    return m_events.size();
}

void qEventSystem::clear() {
    ScopedLock lock(&m_mutex);
    m_events.clear();
}
