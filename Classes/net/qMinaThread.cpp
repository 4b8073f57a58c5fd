/*
 * Repeats the engine's passes on a thread, with an interruptible pause between them.
 */
#include "net/qMinaThread.h"

#include <chrono>

#include "engine/platform/Log.h"
#include "net/qMina.h"

qMinaThread::~qMinaThread() { stop(); }

bool qMinaThread::launch(qMina* engine) {
    m_pEngine = engine;
    m_bRunning = true;
    m_thread.setJob(this);
    if (!m_thread.launch()) {
        m_bRunning = false;
        return false;
    }
    return true;
}

void qMinaThread::stop() {
    {
        // Changing the flag under m_wakeMutex keeps it from falling between the predicate check
        // and the sleep in run(), where the notify would be lost. The lock ends before
        // waitThread(), as run() needs it to wake.
        std::lock_guard lock(m_wakeMutex);
        m_bRunning = false;
    }
    m_wake.notify_all();
    m_thread.waitThread();
}

void* qMinaThread::run() {
    while (m_bRunning.load()) {
        if (!m_pEngine->dojob()) {
            m_bRunning = false;
            m_pEngine->markStopped();
            break;
        }
        // A fixed pause between passes, whatever the stored sleep time; it ends at once when stopped.
        std::unique_lock lock(m_wakeMutex);
        m_wake.wait_for(lock, std::chrono::microseconds(kPassPauseUS), [this] { return !m_bRunning.load(); });
    }
    return nullptr;
}
