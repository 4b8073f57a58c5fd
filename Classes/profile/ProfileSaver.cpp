#include "profile/ProfileSaver.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"
#include "profile/ProfileFile.h"

namespace {
#ifdef QM_SINGLE_THREADED
// A build without threads (the browser) writes at once: its folder is in memory, a write costs
// little, and the page's own storage is synced after it.
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
}  // namespace

ProfileSaver::ProfileSaver() {
    // Room for the longest usual path, so that handing a path over does not allocate.
    m_path.reserve(256);
    if (kHasThreads) m_worker = std::thread([this] { run(); });
}

ProfileSaver::~ProfileSaver() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_worker.joinable()) m_worker.join();
}

void ProfileSaver::submit(const std::string& path, const uint8_t (&bytes)[ProfileRecord::kBytes]) {
    if (!kHasThreads) {
        int error = 0;
        m_lastWritten = ProfileFile::writeAtomically(path, bytes, sizeof bytes, &error);
        report(m_lastWritten, error, path);
        ++m_submitted;
        m_finished = m_submitted;
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_path.assign(path);
        std::memcpy(m_bytes, bytes, sizeof m_bytes);
        ++m_submitted;
    }
    m_wake.notify_one();
}

bool ProfileSaver::flush() {
    std::unique_lock lock(m_mutex);
    const uint64_t wanted = m_submitted;
    m_done.wait(lock, [&] { return m_finished >= wanted; });
    return m_lastWritten;
}

bool ProfileSaver::hasPending() const {
    std::lock_guard lock(m_mutex);
    return m_finished < m_submitted;
}

void ProfileSaver::run() {
    std::string path;
    path.reserve(256);
    uint8_t bytes[ProfileRecord::kBytes];
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || m_finished < m_submitted; });
        // Stopping still writes what was handed over: the quit must not lose the last change.
        if (m_finished >= m_submitted) return;
        const uint64_t generation = m_submitted;
        path.assign(m_path);
        std::memcpy(bytes, m_bytes, sizeof bytes);
        lock.unlock();
        int error = 0;
        const bool written = ProfileFile::writeAtomically(path, bytes, sizeof bytes, &error);
        report(written, error, path);
        lock.lock();
        m_finished = generation;
        m_lastWritten = written;
        m_done.notify_all();
    }
}

void ProfileSaver::report(bool written, int error, const std::string& path) {
    if (written == !m_failing) return;
    m_failing = !written;
    if (!written) {
        engine::log::write("profile: saving fails: \"%s\": %s", path.c_str(), std::strerror(error));
        std::fprintf(stderr, "quillmoor: cannot save progress to %s: %s (the last save is kept; retrying at the next change)\n",
                     path.c_str(), std::strerror(error));
    } else {
        engine::log::write("profile: saving works again: \"%s\"", path.c_str());
        std::fprintf(stderr, "quillmoor: progress is saved again to %s\n", path.c_str());
    }
}
