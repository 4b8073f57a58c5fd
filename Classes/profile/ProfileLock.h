#pragma once
// One running game per data folder: an advisory lock on a file beside the save, held while the
// store is open, so two copies cannot overwrite each other's progress.
#include <string>

class ProfileLock {
public:
    enum class State { Held, Busy, Unavailable };

    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Busy when another process holds it; Unavailable when the lock file cannot be opened (the
    // folder cannot be written either, so saves fail on their own and say so).
    State acquire(const std::string& lockPath);
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};
