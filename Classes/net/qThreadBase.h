#pragma once
// Runs a Job on a thread of its own and lets others wait until it has finished.
#include <pthread.h>

#include "net/qLock.h"

class Job {
public:
    virtual ~Job() = default;
    // True when the job can run.
    virtual bool prepare() = 0;
    virtual void* run() = 0;
    // Called after run() on the same thread.
    virtual void finish() = 0;
};

class ThreadBase {
public:
    ThreadBase() = default;
    ThreadBase(const ThreadBase&) = delete;
    ThreadBase& operator=(const ThreadBase&) = delete;
    // Waits for the thread, so the job never outlives its runner.
    virtual ~ThreadBase();

    void setJob(Job* job) { m_pJob = job; }
    Job* getJob() const { return m_pJob; }
    bool launch();
    bool isRuning();
    // Returns once the job has finished (at once when it already has).
    void waitThread();
    void signalThreadDead();

private:
    static void* thread_main(void* self);

    pthread_t m_thread{};
    bool m_bLaunched = false;
    Job* m_pJob = nullptr;
    Condition m_condition;
    bool m_bRunning = false;
};
