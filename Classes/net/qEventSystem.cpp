#include "net/qEventSystem.h"

qEventSystem* qEventSystem::m_sys = nullptr;

namespace {
struct Locked {
    explicit Locked(pthread_mutex_t* m) : mutex(m) { pthread_mutex_lock(mutex); }
    ~Locked() { pthread_mutex_unlock(mutex); }
    pthread_mutex_t* mutex;
};
}  // namespace

qEventSystem* qEventSystem::shareEventSystem() {
    static qEventSystem* system = m_sys = new qEventSystem();
    return system;
}

qEventSystem::qEventSystem() { pthread_mutex_init(&m_mutex, nullptr); }

qEventSystem::~qEventSystem() { pthread_mutex_destroy(&m_mutex); }

void qEventSystem::push(sEvent event) {
    Locked lock(&m_mutex);
    m_events.push_back(event);
}

bool qEventSystem::front(sEvent& event) {
    Locked lock(&m_mutex);
    if (m_events.empty()) return false;
    event = m_events.front();
    return true;
}

void qEventSystem::pop() {
    Locked lock(&m_mutex);
    if (!m_events.empty()) m_events.pop_front();
}

bool qEventSystem::empty() {
    Locked lock(&m_mutex);
    return m_events.empty();
}

size_t qEventSystem::getEventCount() {
    Locked lock(&m_mutex);
    return m_events.size();
}

void qEventSystem::clear() {
    Locked lock(&m_mutex);
    m_events.clear();
}
