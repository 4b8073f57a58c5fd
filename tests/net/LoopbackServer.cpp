/*
 * Runs a small scripted TCP server on the loopback address, for tests of network code. One thread
 * accepts connections, and each connection gets a thread that runs the script with a Peer and its
 * index, counted from 0. The open descriptors and peer threads are shared under a mutex, so that
 * the destructor can wake and join them. The helpers at the end find a port without a listener and
 * build packets in little byte order.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace nettest {

// One call may take only part of the data, so the loop goes on from what was sent. MSG_NOSIGNAL
// turns a write to a closed connection into an error instead of a signal that would end the
// process.
bool Peer::send(const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Sends each byte in its own call with a pause after it, so the receiver has to cope with packets
// that arrive in pieces.
bool Peer::drip(const Bytes& bytes, int pauseMs) {
    for (uint8_t byte : bytes) {
        if (!send(Bytes{byte})) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return true;
}

bool Peer::read(size_t count, Bytes& out, int timeoutMs) {
    out.clear();
    // One deadline covers the whole read, so slowly arriving bytes do not extend the time limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{m_fd, POLLIN, 0};
        if (poll(&entry, 1, int(left.count())) <= 0) return false;
        uint8_t chunk[4096];
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next read. For 5000 bytes, the requests are at most 4096 and then the rest.
        const size_t want = count - out.size() < sizeof chunk ? count - out.size() : sizeof chunk;
        const ssize_t n = ::recv(m_fd, chunk, want, 0);
        if (n <= 0) return false;
        out.insert(out.end(), chunk, chunk + n);
    }
    return true;
}

// Makes a single receive and appends to the output, unlike read, which clears it first.
bool Peer::readSome(Bytes& out, int timeoutMs) {
    pollfd entry{m_fd, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0) return false;
    uint8_t chunk[4096];
    const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    out.insert(out.end(), chunk, chunk + n);
    return true;
}

// Throws away incoming data until the receive reports a close or an error. Waits come in slices of
// 50 ms, so the call can run slightly past its limit.
bool Peer::waitClosed(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{m_fd, POLLIN, 0};
        if (poll(&entry, 1, 50) > 0) {
            uint8_t scratch[256];
            if (::recv(m_fd, scratch, sizeof scratch, 0) <= 0) return true;
        }
    }
    return false;
}

// Only shuts the connection down. The descriptor stays open until serve closes it, so its number
// cannot be reused while it is still listed.
void Peer::close() { shutdown(m_fd, SHUT_RDWR); }

LoopbackServer::LoopbackServer(Script script) : m_script(std::move(script)) {
    m_listenFd = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below.
    address.sin_port = 0;
    bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_listenFd, 16);
    socklen_t length = sizeof address;
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, when the socket is listening and the port is known.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    m_stop = true;
    // Joined before the lists are touched: after this no new peer can be added, so the swap below
    // gets all the threads.
    m_acceptThread.join();
    ::close(m_listenFd);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        // Wakes scripts that are blocked on their sockets. The lock has to end before the joins,
        // because each serve call takes it once more to finish.
        for (int fd : m_openPeers) shutdown(fd, SHUT_RDWR);
        threads.swap(m_peerThreads);
    }
    for (auto& thread : threads) thread.join();
}

void LoopbackServer::serve(int descriptor, int index) {
    Peer peer(descriptor);
    if (!m_stop) m_script(peer, index);
    std::lock_guard lock(m_mutex);
    // Removed from the list before the close, under the same lock; otherwise the destructor could
    // shut down a descriptor whose number had been given to something else.
    m_openPeers.erase(std::remove(m_openPeers.begin(), m_openPeers.end(), descriptor), m_openPeers.end());
    ::close(descriptor);
}

void LoopbackServer::acceptLoop() {
    while (!m_stop) {
        pollfd entry{m_listenFd, POLLIN, 0};
        // The short wait makes the loop look at the stop flag about every 20 ms, even when nobody
        // connects.
        if (poll(&entry, 1, 20) <= 0) continue;
        const int fd = accept(m_listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        const int index = m_accepted++;
        std::lock_guard lock(m_mutex);
        // Listed before its thread starts, so serve finds the descriptor when it removes it.
        m_openPeers.push_back(fd);
        m_peerThreads.emplace_back([this, fd, index] { serve(fd, index); });
    }
}

bool LoopbackServer::waitAccepted(int count, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_accepted.load() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Received::append(const Bytes& more) {
    std::lock_guard lock(m_mutex);
    m_bytes.insert(m_bytes.end(), more.begin(), more.end());
}

// Returns a copy, so the caller can examine it without the lock while more bytes arrive.
Bytes Received::snapshot() {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

size_t Received::size() {
    std::lock_guard lock(m_mutex);
    return m_bytes.size();
}

// Binds to a port chosen by the system, never listens on it and closes it again, so a connection
// to it should find no listener.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

Bytes le32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The length counts the 4 command bytes and the payload but not itself: a payload of 3 bytes gives
// the length 7 and 11 bytes in all.
Bytes replyPacket(uint32_t command, const Bytes& payload) {
    return concat({le32(uint32_t(payload.size() + 4)), le32(command), payload});
}

// The prefix is a full 4 bytes here, so "abc" becomes 3, 0, 0, 0 and its letters.
Bytes lenString(const std::string& text) {
    return concat({le32(uint32_t(text.size())), Bytes(text.begin(), text.end())});
}

}  // namespace nettest
