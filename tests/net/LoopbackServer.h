#pragma once
// A real TCP server on 127.0.0.1 (ephemeral port) for the network tests. Each accepted connection
// is handed to the script on a thread of its own; everything is bounded in time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

using Bytes = std::vector<uint8_t>;

// One accepted connection, as the script sees it.
class Peer {
public:
    explicit Peer(int descriptor) : m_fd(descriptor) {}
    bool send(const Bytes& bytes);
    // One byte at a time with a pause after each.
    bool drip(const Bytes& bytes, int pauseMs);
    // Reads exactly count bytes; false after timeoutMs or when the client closed.
    bool read(size_t count, Bytes& out, int timeoutMs = 3000);
    // Whatever arrives within timeoutMs (at least one byte); false when the client closed or nothing came.
    bool readSome(Bytes& out, int timeoutMs);
    // True when the client closed (or reset) within timeoutMs.
    bool waitClosed(int timeoutMs);
    // Ends the connection as a server would; the descriptor itself is released by the server.
    void close();
    int descriptor() const { return m_fd; }

private:
    int m_fd;
};

class LoopbackServer {
public:
    using Script = std::function<void(Peer& peer, int index)>;
    explicit LoopbackServer(Script script);
    ~LoopbackServer();
    int port() const { return m_port; }
    int acceptedCount() const { return m_accepted.load(); }
    // Waits until `count` connections were accepted.
    bool waitAccepted(int count, int timeoutMs = 3000) const;

private:
    void acceptLoop();
    void serve(int descriptor, int index);

    Script m_script;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::vector<std::thread> m_peerThreads;
    // Descriptors of scripts still running; shut down when the server goes, so no script outlives it.
    std::vector<int> m_openPeers;
};

// Bytes a server script received, read by the test thread.
class Received {
public:
    void append(const Bytes& more);
    Bytes snapshot();
    size_t size();

private:
    std::mutex m_mutex;
    Bytes m_bytes;
};

// A port on 127.0.0.1 that nothing listens on.
int closedPort();

// Packet bytes as the server speaks them.
Bytes le32(uint32_t value);
Bytes replyPacket(uint32_t command, const Bytes& payload);
Bytes lenString(const std::string& text);
Bytes concat(std::initializer_list<Bytes> parts);

}  // namespace nettest
