#pragma once
// One TCP connection opened through libcurl in connect-only mode, with its queue of packets to send.
#include <atomic>
#include <cstdint>

#include "net/IoFilter.h"
#include "net/qQueue.h"

struct qNetData;

class qSocket {
public:
    static constexpr int kHostCapacity = 64;
    static constexpr int kConnectTimeoutSeconds = 5;
    // select() sets hold descriptors below this only.
    static constexpr int kDescriptorLimit = 1024;

    // Connects at once; null when the connection cannot be made. Takes the filter.
    static qSocket* create(const char* host, int port, int id, IoFilter* filter);
    ~qSocket();

    bool init(const char* host, int port, bool again);
    // Would-block counts as success with 0 bytes; an error or the peer closing answers false.
    bool recv(char* bytes, uint32_t capacity, uint32_t& received);
    bool send(char* bytes, uint32_t length, uint32_t& sent);
    void close();
    bool reconnect();
    void setFilter(IoFilter* filter);
    bool isconnected() const { return m_bConnected.load(); }
    // Queues the packet when connected; otherwise gives it back to the packet cache.
    void toSendQueue(qNetData* packet);

    int socket() const { return m_nSocket; }
    int id() const { return m_nId; }
    const char* host() const { return m_szHost; }
    int port() const { return m_nPort; }
    qQueue& sendQueue() { return m_sendQueue; }
    // Waits up to ms for the descriptor to become readable (or writable); true when it is.
    bool waitReadable(int ms) const;
    bool waitWritable(int ms) const;

    // libcurl's own trace of each connection, off unless asked for.
    static void setVerbose(bool verbose);
    // Host names and addresses only: letters, digits, '.', '-', or a bracketed IPv6 address.
    static bool isValidHost(const char* host);

private:
    qSocket() = default;
    void releaseHandle();

    IoFilter* m_pFilter = nullptr;
    std::atomic<bool> m_bConnected{false};
    void* m_pHandle = nullptr;
    int m_nSocket = -1;
    char m_szHost[kHostCapacity] = {};
    int m_nPort = -1;
    int m_nId = 0;
    qQueue m_sendQueue;
};
