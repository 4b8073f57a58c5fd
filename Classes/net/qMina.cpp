/*
 * Runs select over a set of connections and hands each ready one to a replaceable handler. A pass
 * copies the live connections under m_mutex, waits and calls handlers without it, then destroys
 * what m_closed has gathered. While the engine is started, delQSocket() and delAllQSocket() only
 * mark connections in m_closed, so the worker's copy stays usable for the pass; once stopped, they
 * destroy at once. m_mutex is not recursive: isClosing() and the methods ending in Locked expect
 * it held and must not take it.
 */
#include "net/qMina.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "net/qMinaThread.h"
#include "net/qNetData.h"
#include "net/qPacketReader.h"

int qMina::m_nInitialRef = 0;
std::atomic<uint32_t> qMina::s_maxPacketLength{kDefaultMaxPacketLength};
std::atomic<int> qMina::s_stallTimeoutMS{5000};

namespace {
void idleJobHandler(qMina*, qSocket*, bool) {}
}  // namespace

qMina* qMina::shareMina() {
    // Kept for the life of the program.
    static qMina* engine = new qMina();
    return engine;
}

qMina::qMina() : m_jobHandler(idleJobHandler) {
    GlobalInit();
    FD_ZERO(&m_readSet);
    FD_ZERO(&m_writeSet);
}

qMina::~qMina() {
    // end() must come first: it clears m_bStarted, without which delAllQSocket() would only mark
    // the connections instead of deleting them.
    end();
    delAllQSocket();
    GlobalClean();
}

void qMina::GlobalInit() {
    if (m_nInitialRef == 0) curl_global_init(CURL_GLOBAL_ALL);
    ++m_nInitialRef;
}

void qMina::GlobalClean() {
    if (m_nInitialRef <= 0) return;
    if (--m_nInitialRef == 0) curl_global_cleanup();
}

void qMina::addQSocket(qSocket* connection) {
    if (!connection) return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_connections.begin(), m_connections.end(), connection) != m_connections.end()) return;
    m_nHighestSocket = std::max(m_nHighestSocket, connection->socket());
    m_connections.push_back(connection);
}

void qMina::addClosed(qSocket* connection) {
    if (!connection) return;
    std::lock_guard lock(m_mutex);
    if (!isClosing(connection)) m_closed.push_back(connection);
}

bool qMina::isClosing(const qSocket* connection) const {
    return std::find(m_closed.begin(), m_closed.end(), connection) != m_closed.end();
}

void qMina::destroyLocked(qSocket* connection) {
    m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), connection), m_connections.end());
    m_closed.erase(std::remove(m_closed.begin(), m_closed.end(), connection), m_closed.end());
    // Read before the delete, which ends the object. With sockets 5 and 9, removing 9 forces a
    // rescan that yields 5, while removing 5 leaves the maximum alone.
    const bool heldHighest = connection->socket() >= m_nHighestSocket;
    delete connection;
    if (heldHighest) recomputeHighestLocked();
}

void qMina::recomputeHighestLocked() {
    m_nHighestSocket = -1;
    for (qSocket* connection : m_connections) m_nHighestSocket = std::max(m_nHighestSocket, connection->socket());
}

void qMina::delQSocket(qSocket* connection) {
    if (!connection) return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_connections.begin(), m_connections.end(), connection) == m_connections.end()) return;
    // While the worker runs it may be using the connection: it destroys it at the end of its pass.
    if (m_bStarted.load()) {
        if (!isClosing(connection)) m_closed.push_back(connection);
        return;
    }
    destroyLocked(connection);
}

void qMina::delQSocket(int id) {
    qSocket* found = nullptr;
    {
        std::lock_guard lock(m_mutex);
        for (qSocket* connection : m_connections)
            if (connection->id() == id && !isClosing(connection)) {
                found = connection;
                break;
            }
    }
    // Called after the lock is released, since the overload locks m_mutex again. It looks the
    // pointer up anew and ignores null, so a miss does nothing.
    delQSocket(found);
}

void qMina::delAllQSocket() {
    std::lock_guard lock(m_mutex);
    if (m_bStarted.load()) {
        for (qSocket* connection : m_connections)
            if (!isClosing(connection)) m_closed.push_back(connection);
        return;
    }
    for (qSocket* connection : m_connections) delete connection;
    m_connections.clear();
    m_closed.clear();
    m_nHighestSocket = -1;
}

void qMina::setJobHandler(JobHandlerFunc handler) {
    if (handler) m_jobHandler = handler;
}

bool qMina::start(float interval) {
    if (m_bStarted.load()) return true;
    // A worker can remain from a failed launch or from a loop that ended through markStopped(); it
    // is finished and deleted before being replaced.
    if (m_pWorker) {
        m_pWorker->stop();
        delete m_pWorker;
    }
    m_bStopping = false;
    m_pWorker = new qMinaThread();
    m_pWorker->setSleepTimeMS(static_cast<unsigned int>(interval * 1000));
    if (m_pWorker->launch(this)) m_bStarted = true;
    return m_bStarted.load();
}

void qMina::end() {
    // Set before the wait in stop() so a handler polling stopRequested() can leave early.
    // m_bStarted is cleared only after that wait; sooner, delQSocket() could delete a connection
    // the worker is using.
    m_bStopping = true;
    if (m_pWorker) {
        m_pWorker->stop();
        delete m_pWorker;
        m_pWorker = nullptr;
    }
    m_bStarted = false;
    m_bStopping = false;
    // Whatever the last pass left to close goes now.
    std::lock_guard lock(m_mutex);
    while (!m_closed.empty()) destroyLocked(m_closed.front());
}

void qMina::waitAndDispatch(const std::vector<qSocket*>& connections, bool readable, timeval& timeout) {
    fd_set& set = readable ? m_readSet : m_writeSet;
    FD_ZERO(&set);
    int highest = -1;
    for (qSocket* connection : connections) {
        const int descriptor = connection->socket();
        // FD_SET is undefined for descriptors outside 0 to FD_SETSIZE - 1, so such connections are
        // left out of the wait.
        if (descriptor < 0 || descriptor >= FD_SETSIZE) continue;
        FD_SET(descriptor, &set);
        highest = std::max(highest, descriptor);
    }
    const int ready = readable ? select(highest + 1, &set, nullptr, nullptr, &timeout)
                               : select(highest + 1, nullptr, &set, nullptr, &timeout);
    if (ready <= 0) return;
    JobHandlerFunc handler = m_jobHandler.load();
    for (qSocket* connection : connections) {
        const int descriptor = connection->socket();
        if (descriptor < 0 || descriptor >= FD_SETSIZE || !FD_ISSET(descriptor, &set)) continue;
        {
            std::lock_guard lock(m_mutex);
            // It may have been marked after the copy was made. The lock ends before the handler
            // runs, so the handler may call addClosed() or other locking methods.
            if (isClosing(connection)) continue;
        }
        handler(this, connection, readable);
    }
}

bool qMina::dojob() {
    std::vector<qSocket*> connections;
    {
        std::lock_guard lock(m_mutex);
        for (qSocket* connection : m_connections)
            if (!isClosing(connection)) connections.push_back(connection);
    }
    // On Linux select writes the time left back into m_timeout, so both waits share the 100 ms and
    // the value is set afresh each pass.
    m_timeout = {0, 100000};
    waitAndDispatch(connections, true, m_timeout);
    waitAndDispatch(connections, false, m_timeout);
    std::lock_guard lock(m_mutex);
    while (!m_closed.empty()) destroyLocked(m_closed.front());
    return true;
}

bool qMina::sendTo(int id, qNetData* packet) {
    if (!packet) return false;
    std::lock_guard lock(m_mutex);
    for (qSocket* connection : m_connections) {
        if (connection->id() != id || isClosing(connection) || !connection->isconnected()) continue;
        // Queued under the lock, so the worker cannot destroy the connection meanwhile.
        connection->toSendQueue(packet);
        return true;
    }
    return false;
}

bool qMina::hasQSocket(int id) {
    std::lock_guard lock(m_mutex);
    for (qSocket* connection : m_connections)
        if (connection->id() == id && !isClosing(connection) && connection->isconnected()) return true;
    return false;
}

size_t qMina::connectionCount() {
    std::lock_guard lock(m_mutex);
    // Includes connections waiting in m_closed, which hasQSocket() leaves out.
    return m_connections.size();
}

int qMina::highestSocket() {
    std::lock_guard lock(m_mutex);
    return m_nHighestSocket;
}
