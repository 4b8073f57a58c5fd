/*
 * Takes an exclusive flock without waiting. The lock lasts as long as m_fd stays open, so the
 * destructor's close releases it, and a repeated acquire just reports Held.
 */
#include "profile/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

ProfileLock::~ProfileLock() {
    if (m_fd >= 0) close(m_fd);
}

ProfileLock::State ProfileLock::acquire(const std::string& lockPath) {
    if (m_fd >= 0) return State::Held;
    // No following links and no waiting on a fifo someone put there.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        m_error = std::strerror(errno);
        return State::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied first, since strerror and close may change errno before Busy is told from
        // Unavailable.
        const int error = errno;
        m_error = std::strerror(error);
        close(fd);
        return error == EWOULDBLOCK ? State::Busy : State::Unavailable;
    }
    m_fd = fd;
    return State::Held;
}
