/*
 * Prepares a job on the calling thread, then runs and finishes it on a new pthread. m_bRunning,
 * guarded by the condition's mutex, says whether the job is still going; m_bLaunched says whether
 * a thread remains to be joined.
 */
#include "net/qThreadBase.h"

#include "engine/platform/Log.h"

ThreadBase::~ThreadBase() {
    if (m_bLaunched) pthread_join(m_thread, nullptr);
}

bool ThreadBase::launch() {
    if (!m_pJob) {
        engine::log::write(" Job is null");
        return false;
    }
    // A finished thread still has to be joined once. Clearing the flag here keeps the destructor
    // from joining it again if prepare() then fails.
    if (m_bLaunched) {
        waitThread();
        pthread_join(m_thread, nullptr);
        m_bLaunched = false;
    }
    if (!m_pJob->prepare()) {
        engine::log::write("Job init failed");
        return false;
    }
    m_condition.lockMutex();
    // Raised before the thread exists: a quick job could otherwise finish first, and its false
    // would be overwritten, leaving waitThread() stuck.
    m_bRunning = true;
    m_condition.unlockMutex();
    if (pthread_create(&m_thread, nullptr, &ThreadBase::thread_main, this) != 0) {
        m_condition.lockMutex();
        m_bRunning = false;
        m_condition.unlockMutex();
        engine::log::write("pthread_create failed, please check!");
        return false;
    }
    m_bLaunched = true;
    engine::log::write("create thread success!");
    return true;
}

void* ThreadBase::thread_main(void* self) {
    auto* thread = static_cast<ThreadBase*>(self);
    Job* job = thread->m_pJob;
    void* result = nullptr;
    if (job) {
        result = job->run();
        job->finish();
    }
    thread->signalThreadDead();
    return result;
}

bool ThreadBase::isRuning() {
    m_condition.lockMutex();
    const bool running = m_bRunning;
    m_condition.unlockMutex();
    return running;
}

void ThreadBase::signalThreadDead() {
    m_condition.lockMutex();
    m_bRunning = false;
    // Every waiter must wake, not just one.
    m_condition.broadcast();
    m_condition.unlockMutex();
}

void ThreadBase::waitThread() {
    m_condition.lockMutex();
    while (m_bRunning) m_condition.wait();
    m_condition.unlockMutex();
}
