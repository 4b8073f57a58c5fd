#pragma once
// Writes the save file on a worker thread, so a frame never waits on storage. The store hands
// over the latest scrambled record; changes that arrive while a write runs are coalesced into the
// next one. A write that fails is told once on stderr, and again once saving works again. Built
// with QM_SINGLE_THREADED (the browser) there is no worker and each submit writes at once.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "profile/ProfileRecord.h"

class ProfileSaver {
public:
    ProfileSaver();
    // Writes what is still pending, then stops the worker.
    ~ProfileSaver();
    ProfileSaver(const ProfileSaver&) = delete;
    ProfileSaver& operator=(const ProfileSaver&) = delete;

    // Copies the bytes and wakes the worker; holds the lock only for the copy.
    void submit(const std::string& path, const uint8_t (&bytes)[ProfileRecord::kBytes]);
    // Waits until everything submitted so far is written; true when the last write worked.
    bool flush();
    bool hasPending() const;

private:
    void run();
    void report(bool written, int error, const std::string& path);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::string m_path;
    uint8_t m_bytes[ProfileRecord::kBytes] = {};
    uint64_t m_submitted = 0;  // generation of the latest bytes handed over
    uint64_t m_finished = 0;   // generation of the latest bytes the worker is done with
    bool m_lastWritten = true;
    bool m_failing = false;  // the worker's own: the last write failed
    bool m_stop = false;
    std::thread m_worker;
};
