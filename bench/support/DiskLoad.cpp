#include "DiskLoad.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

DiskLoad::DiskLoad(std::string file) : m_path(std::move(file)), m_thread([this] { writeUntilStopped(); }) {}

DiskLoad::~DiskLoad() {
    m_stop = true;
    m_thread.join();
}

void DiskLoad::writeUntilStopped() {
    constexpr int kRoundsPerFile = 64;
    std::vector<char> chunk(1 << 20, 'x');
    const int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    for (int round = 0; !m_stop.load(); ++round) {
        if (round % kRoundsPerFile == 0 && ftruncate(fd, 0) != 0) break;
        if (write(fd, chunk.data(), chunk.size()) < 0 || fsync(fd) != 0) break;
    }
    close(fd);
    unlink(m_path.c_str());
}
