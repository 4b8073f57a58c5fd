/*
 * Declares the job that drives a qMina from its own thread: launch() stores the engine and starts
 * m_thread, prepare() returns false for a null engine, run() loops while m_bRunning holds, and
 * stop() ends the loop.
 */
#pragma once
// The network worker: runs the engine's passes until stopped.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "net/qThreadBase.h"

class qMina;

class qMinaThread : public Job {
public:
    static constexpr unsigned int kPassPauseUS = 100000;

    qMinaThread() = default;
    ~qMinaThread() override;

    bool launch(qMina* engine);
    // Returns once the thread has finished.
    void stop();
    // Kept in microseconds, so 200 ms is stored as 200000; run() pauses for kPassPauseUS instead.
    void setSleepTimeMS(unsigned int ms) { m_uSleepUS = ms * 1000; }
    unsigned int sleepTimeUS() const { return m_uSleepUS; }
    bool isRunning() const { return m_bRunning.load(); }

    bool prepare() override { return m_pEngine != nullptr; }
    void* run() override;
    void finish() override {}

private:
    ThreadBase m_thread;
    std::atomic<unsigned int> m_uSleepUS{200000};
    qMina* m_pEngine = nullptr;
    std::atomic<bool> m_bRunning{true};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
};
