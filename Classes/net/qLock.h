#pragma once
// Thin wrappers over the POSIX locks the network worker and its queues use.
#include <pthread.h>
#include <semaphore.h>

class Mutex {
public:
    Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    virtual ~Mutex();
    bool lock();
    bool unlock();
    bool tryLock();
    pthread_mutex_t* native() { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
};

// Holds a raw POSIX mutex for the life of a scope.
class ScopedLock {
public:
    explicit ScopedLock(pthread_mutex_t* mutex) : m_mutex(mutex) { pthread_mutex_lock(m_mutex); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { pthread_mutex_unlock(m_mutex); }

private:
    pthread_mutex_t* m_mutex;
};

// A counting semaphore private to the process.
class Signal {
public:
    explicit Signal(unsigned int initialCount = 0);
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    virtual ~Signal();
    void wait();
    void post();
    bool tryWait();
    void lock() { wait(); }
    void unlock() { post(); }
    bool tryLock() { return tryWait(); }

private:
    sem_t m_semaphore;
};

// A condition variable with its own mutex; wait() expects the caller to hold it.
class Condition {
public:
    Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    virtual ~Condition();
    void lockMutex() { m_mutex.lock(); }
    void unlockMutex() { m_mutex.unlock(); }
    void wait();
    void signal();
    void broadcast();

private:
    pthread_cond_t m_condition;
    Mutex m_mutex;
};
