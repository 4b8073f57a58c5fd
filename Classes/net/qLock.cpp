/*
 * Implements the lock wrappers directly on pthread and semaphore calls. Failures are returned as
 * false by the lock and try calls, and logged by semaphore waits and posts.
 */
#include "net/qLock.h"

#include <cerrno>

#include "engine/platform/Log.h"

Mutex::Mutex() {
    if (pthread_mutex_init(&m_mutex, nullptr) != 0) engine::log::write("pthread_mutex_init failed!");
}

Mutex::~Mutex() { pthread_mutex_destroy(&m_mutex); }

bool Mutex::lock() { return pthread_mutex_lock(&m_mutex) == 0; }
bool Mutex::unlock() { return pthread_mutex_unlock(&m_mutex) == 0; }
bool Mutex::tryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }

Signal::Signal(unsigned int initialCount) {
    if (sem_init(&m_semaphore, 0, initialCount) != 0) engine::log::write("sem_init failed!");
}

Signal::~Signal() { sem_destroy(&m_semaphore); }

void Signal::wait() {
    int result;
    // A signal handler can interrupt sem_wait() before the count was taken, so EINTR means wait
    // again.
    do {
        result = sem_wait(&m_semaphore);
    } while (result != 0 && errno == EINTR);
    if (result != 0) engine::log::write("sem_wait failed");
}

void Signal::post() {
    if (sem_post(&m_semaphore) != 0) engine::log::write("sem_post failed");
}

bool Signal::tryWait() { return sem_trywait(&m_semaphore) == 0; }

Condition::Condition() { pthread_cond_init(&m_condition, nullptr); }

Condition::~Condition() { pthread_cond_destroy(&m_condition); }

// Releases the mutex while sleeping and holds it again on return. Wake-ups can be spurious, so
// callers should recheck their condition in a loop.
void Condition::wait() { pthread_cond_wait(&m_condition, m_mutex.native()); }
void Condition::signal() { pthread_cond_signal(&m_condition); }
void Condition::broadcast() { pthread_cond_broadcast(&m_condition); }
