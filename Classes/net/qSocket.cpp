/*
 * Opens a TCP connection by letting libcurl connect and nothing more, then moves raw bytes through
 * the same curl handle. The handle owns the descriptor, which is kept beside it for waiting with
 * poll and for the select sets. An optional filter rewrites bytes after they arrive and before
 * they leave. A failed transfer clears the connected flag, and from then on packets offered for
 * sending go back to the cache instead of the queue. Reconnecting drops the handle and runs the
 * same set-up with the stored address.
 */
#include "net/qSocket.h"

#include <curl/curl.h>
#include <poll.h>

#include <atomic>
#include <cstring>

#include "engine/platform/Log.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

namespace {
std::atomic<bool> g_verbose{false};

bool waitFor(int socket, short events, int ms) {
    // poll ignores a negative descriptor and would just sleep for the whole wait, so a closed
    // connection answers at once.
    if (socket < 0) return false;
    pollfd entry{socket, events, 0};
    // A hang-up or error counts as ready, so the caller goes on to the transfer and learns of the
    // failure there. A timeout and a failed poll both answer false.
    return poll(&entry, 1, ms) > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}
}  // namespace

void qSocket::setVerbose(bool verbose) { g_verbose = verbose; }

qSocket* qSocket::create(const char* host, int port, int id, IoFilter* filter) {
    auto* connection = new qSocket();
    if (!connection->init(host, port, false)) {
        // The filter is handed to the connection only after init() succeeds, so here the
        // connection's destructor does not delete it and it has to be deleted separately.
        delete filter;
        delete connection;
        return nullptr;
    }
    connection->m_nId = id;
    connection->m_pFilter = filter;
    return connection;
}

qSocket::~qSocket() {
    close();
    delete m_pFilter;
}

bool qSocket::init(const char* host, int port, bool again) {
    // reconnect() passes m_szHost itself as the host; clearing the buffer in that case would wipe
    // the name before it could be copied.
    if (!again) {
        memset(m_szHost, 0, sizeof m_szHost);
        // At most 63 bytes go into the zeroed buffer of 64, so the name always ends in a zero.
        if (host) strncpy(m_szHost, host, sizeof m_szHost - 1);
        m_nPort = port;
    }
    if (!isValidHost(m_szHost) || m_nPort <= 0 || m_nPort > 65535) {
        engine::log::write("qSocket: refused server address [%s]:%d", m_szHost, m_nPort);
        return false;
    }
    CURL* handle = curl_easy_init();
    if (!handle) {
        engine::log::write("curl initial failed");
        return false;
    }
    m_pHandle = handle;
    CURLcode code;
    // Reads code by reference, so it reports the value set just before the call. The message needs
    // exactly one %s.
    auto failed = [&](const char* message) {
        engine::log::write(message, curl_easy_strerror(code));
        releaseHandle();
        return false;
    };
    curl_easy_setopt(handle, CURLOPT_VERBOSE, g_verbose.load() ? 1L : 0L);
    // The game server is reached directly, never through a proxy named in the environment.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    // Without this libcurl may use signals for its timeouts, which does not work reliably in a
    // program with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    if ((code = curl_easy_setopt(handle, CURLOPT_URL, m_szHost)) != CURLE_OK) {
        engine::log::write("CURLOPT_URL failed. ip %s  error %s", m_szHost, curl_easy_strerror(code));
        releaseHandle();
        return false;
    }
    if ((code = curl_easy_setopt(handle, CURLOPT_PORT, long(m_nPort))) != CURLE_OK) {
        engine::log::write("CURLOPT_PORT failed  port %d error %s", m_nPort, curl_easy_strerror(code));
        releaseHandle();
        return false;
    }
    // Limits the whole of curl_easy_perform, name lookup included, to 5 seconds. Later sends and
    // receives are not covered by it.
    if ((code = curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(kConnectTimeoutSeconds))) != CURLE_OK)
        return failed("CURLOPT_TIMEOUT failed. error %s");
    if ((code = curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L)) != CURLE_OK)
        return failed("CURLOPT_CONNECT_ONLY failed error %s");
    if ((code = curl_easy_perform(handle)) != CURLE_OK) return failed("curl_easy_perform failed! error %s");
    curl_socket_t descriptor = CURL_SOCKET_BAD;
    if ((code = curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &descriptor)) != CURLE_OK ||
        descriptor == CURL_SOCKET_BAD) {
        // The query can succeed and still yield no socket. An error code is put in so that the log
        // does not report "No error".
        if (code == CURLE_OK) code = CURLE_UNSUPPORTED_PROTOCOL;
        return failed(" CURLINFO_LASTSOCKET failed. error %s");
    }
    // Descriptor 1023 is accepted and 1024 refused: setting a bit for it would write past the end
    // of an fd_set.
    if (descriptor >= kDescriptorLimit) {
        engine::log::write("qSocket: descriptor %d is beyond the select sets (%d), connection refused",
                           int(descriptor), kDescriptorLimit);
        releaseHandle();
        return false;
    }
    m_nSocket = int(descriptor);
    m_bConnected = true;
    return true;
}

// Cleaning up the handle also closes its socket, so the descriptor is never closed separately. The
// null makes a second call harmless.
void qSocket::releaseHandle() {
    if (m_pHandle) curl_easy_cleanup(static_cast<CURL*>(m_pHandle));
    m_pHandle = nullptr;
}

bool qSocket::recv(char* bytes, uint32_t capacity, uint32_t& received) {
    received = 0;
    if (!m_pHandle) {
        m_bConnected = false;
        return false;
    }
    size_t got = 0;
    const CURLcode code = curl_easy_recv(static_cast<CURL*>(m_pHandle), bytes, capacity, &got);
    if (code == CURLE_AGAIN) return true;
    // Zero bytes without an error means the peer has closed, unless zero bytes were asked for.
    if (code != CURLE_OK || (got == 0 && capacity > 0)) {
        m_bConnected = false;
        return false;
    }
    int length = int(got);
    if (m_pFilter) {
        char* filtered = m_pFilter->In(bytes, length);
        if (length < 0) length = 0;
        // The limit is the buffer, not the bytes read: with a capacity of 100 and 60 bytes read, a
        // filter may grow them to 100, while a claim of 120 is cut to 100.
        if (uint32_t(length) > capacity) {
            engine::log::write(" Filter In after size is bigger than before!");
            length = int(capacity);
        }
        if (filtered && filtered != bytes) memmove(bytes, filtered, size_t(length));
    }
    received = uint32_t(length);
    return true;
}

bool qSocket::send(char* bytes, uint32_t length, uint32_t& sent) {
    sent = 0;
    if (!m_pHandle) {
        m_bConnected = false;
        return false;
    }
    if (m_pFilter) {
        int filteredLength = int(length);
        char* filtered = m_pFilter->Out(bytes, filteredLength);
        // The filtered bytes go back into the caller's buffer, known to hold only length bytes, so
        // the filter may shrink the data but not grow it. Refusing here leaves the connection
        // marked as open.
        if (filteredLength < 0 || uint32_t(filteredLength) > length) {
            engine::log::write(" Filter Out after size is bigger than before!, data has droped!");
            return false;
        }
        if (filtered && filtered != bytes) memmove(bytes, filtered, size_t(filteredLength));
        length = uint32_t(filteredLength);
    }
    size_t out = 0;
    const CURLcode code = curl_easy_send(static_cast<CURL*>(m_pHandle), bytes, length, &out);
    if (code == CURLE_AGAIN) return true;
    if (code != CURLE_OK) {
        m_bConnected = false;
        return false;
    }
    // Counts bytes after filtering, and may be less than the length offered.
    sent = uint32_t(out);
    return true;
}

// Leaves the address, the filter and the queued packets alone, so reconnect() can carry on with
// them.
void qSocket::close() {
    releaseHandle();
    m_bConnected = false;
    m_nSocket = -1;
}

bool qSocket::reconnect() {
    // The port is still -1 when no address was ever given to init().
    if (m_nPort == -1) return false;
    close();
    return init(m_szHost, m_nPort, true);
}

void qSocket::setFilter(IoFilter* filter) {
    if (!filter) return;
    delete m_pFilter;
    m_pFilter = filter;
}

// Takes over the packet in both cases; the caller must not touch it afterwards.
void qSocket::toSendQueue(qNetData* packet) {
    if (!packet) return;
    if (isconnected()) {
        m_sendQueue.Push(packet);
        return;
    }
    engine::log::write("Net disconnnected!");
    qNetDataCache::shareNetDataCache()->free(packet);
}

bool qSocket::waitReadable(int ms) const { return waitFor(m_nSocket, POLLIN, ms); }
bool qSocket::waitWritable(int ms) const { return waitFor(m_nSocket, POLLOUT, ms); }
