#include "net/qComm.h"

#include <chrono>
#include <map>
#include <mutex>

#include "engine/platform/Log.h"
#include "net/qEventDispatch.h"
#include "net/qIOBuffer.h"
#include "net/qMina.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"
#include "net/qPacketReader.h"

namespace {

// Bounds each wait, so a transfer that is standing still looks for a stop request or a stall about
// every 20 ms.
constexpr int kWaitSliceMS = 20;
// One connection gives up the worker after this many packets in a pass, so others are served.
constexpr int kMaxPacketsPerPass = 256;

// One mutex guards both maps. It is held for a lookup or a change, not while a handler runs.
struct HandlerTables {
    std::mutex mutex;
    std::map<uint32_t, qCmdReadHandler> _cmdReadHandlers;
    std::map<uint32_t, qCmdWriteHandler> _cmdWriteHandlers;
};

HandlerTables& tables() {
    // Built on first use, so a registration made during static initialisation of another file
    // finds the tables ready.
    static HandlerTables t;
    return t;
}

qCmdReadHandler findReadHandler(uint32_t command, bool& found) {
    std::lock_guard lock(tables().mutex);
    auto it = tables()._cmdReadHandlers.find(command);
    // Reported apart from the pointer because a command can be registered with a null handler:
    // that selects the default path without the log line for unknown commands.
    found = it != tables()._cmdReadHandlers.end();
    // The pointer is copied out and the lock released before the call, so a handler may register
    // or remove handlers without deadlock. A removal therefore does not wait for a call already
    // under way.
    return found ? it->second : nullptr;
}

qCmdWriteHandler findWriteHandler(uint32_t command, bool& found) {
    std::lock_guard lock(tables().mutex);
    auto it = tables()._cmdWriteHandlers.find(command);
    found = it != tables()._cmdWriteHandlers.end();
    return found ? it->second : nullptr;
}

using Clock = std::chrono::steady_clock;

bool stalled(Clock::time_point lastProgress) {
    // The steady clock keeps changes of the system time from triggering or hiding a stall.
    return Clock::now() - lastProgress > std::chrono::milliseconds(qMina::getStallTimeoutMS());
}

bool stopping() { return qMina::shareMina()->stopRequested(); }

using SocketStep = bool (qSocket::*)(char* bytes, uint32_t length, uint32_t& moved);
using SocketWait = bool (qSocket::*)(int ms) const;

// Moves all length bytes one step at a time, waiting a slice whenever a step moves nothing; a
// stopping engine or a peer that stays still too long ends it.
bool transferAll(char* bytes, uint32_t length, qSocket* connection, SocketStep step, SocketWait wait,
                 const char* what) {
    // With length 0 the loop is skipped and the transfer succeeds without touching the socket.
    uint32_t done = 0;
    Clock::time_point lastProgress = Clock::now();
    while (done < length) {
        uint32_t moved = 0;
        // False from the step is a failure; true with moved still 0 only means that nothing could
        // move yet.
        if (!(connection->*step)(bytes + done, length - done, moved)) return false;
        if (moved > 0) {
            // Any progress restarts the timer, so the timeout limits silence and not the whole
            // transfer. The stop check is also skipped while bytes keep moving.
            done += moved;
            lastProgress = Clock::now();
            continue;
        }
        if (stopping() || stalled(lastProgress)) {
            engine::log::write("%s stalled at %u of %u bytes, giving up", what, done, length);
            return false;
        }
        (connection->*wait)(kWaitSliceMS);
    }
    return true;
}

// Lets qReadPacketBody pull its bytes through __recv, with the same stall and stop rules. It
// borrows the connection and lives only for one packet.
class SocketSource : public qByteSource {
public:
    explicit SocketSource(qSocket* connection) : m_connection(connection) {}
    bool readFully(char* bytes, uint32_t length) override { return __recv(bytes, length, m_connection); }

private:
    qSocket* m_connection;
};

// Reads one packet; false when the connection must close.
bool readOnePacket(qMina* engine, qSocket* connection) {
    char header[kPacketHeaderSize];
    if (!__recv(header, kPacketHeaderSize, connection)) return false;
    qPacketHeader parsed;
    // After a rejected header the start of the next packet is unknown, so the connection cannot go
    // on.
    if (!qParsePacketHeader(header, qMina::getMaxPacketLength(), parsed)) return false;
    bool found = false;
    qCmdReadHandler handler = findReadHandler(parsed.command, found);
    // A missing handler is logged but is no error; the body is then read in the default way below.
    if (!found) {
        engine::log::write("Not find cmd read handler %p", reinterpret_cast<void*>(uintptr_t(parsed.command)));
    } else if (handler) {
        // The handler must consume exactly payloadLength() bytes itself, or the next header would
        // be read from the wrong place. It may return null when there is nothing to dispatch.
        if (qNetData* packet = handler(engine, connection, parsed.command, parsed.payloadLength()))
            qEventDispatch::shareEventDispatch()->PushEvent(packet);
        // The handler has no failure result of its own, so the state of the connection decides
        // whether reading goes on.
        return connection->isconnected();
    }
    SocketSource source(connection);
    qNetData* packet = nullptr;
    const qReadStatus status = qReadPacketBody(source, parsed, *qNetDataCache::shareNetDataCache(), packet);
    if (status == qReadStatus::Failed) return false;
    if (packet) qEventDispatch::shareEventDispatch()->PushEvent(packet);
    return true;
}

}  // namespace

void COM_Init(qDecorder backgroundHandler) {
    qMina* engine = qMina::shareMina();
    engine->delAllQSocket();
    engine->setJobHandler(JobHandler);
    qDecorderHandler::shareDecorderHandler()->setBackgroundEventHandler(backgroundHandler);
    // The packet cache and its pool come with the first packet: a game that never talks to the
    // server keeps their megabytes.
}

void COM_reigsterCmdReadHandler(uint32_t command, qCmdReadHandler handler) {
    std::lock_guard lock(tables().mutex);
    // Replaces an earlier handler for the same command.
    tables()._cmdReadHandlers[command] = handler;
}

void COM_registerCmdWriteHandler(uint32_t command, qCmdWriteHandler handler) {
    std::lock_guard lock(tables().mutex);
    tables()._cmdWriteHandlers[command] = handler;
}

void COM_unRegisterCmdReadHandler(uint32_t command) {
    std::lock_guard lock(tables().mutex);
    tables()._cmdReadHandlers.erase(command);
}

void COM_unRegisterCmdWriteHandler(uint32_t command) {
    std::lock_guard lock(tables().mutex);
    tables()._cmdWriteHandlers.erase(command);
}

void JobHandler(qMina* engine, qSocket* connection, bool readable) {
    if (readable)
        JobHandlerRecv(engine, connection);
    else
        JobHandlerSend(engine, connection);
}

void JobHandlerRecv(qMina* engine, qSocket* connection) {
    // Keeps reading while more bytes are waiting, so a burst does not take one pass per packet.
    qNetDataCache* cache = qNetDataCache::shareNetDataCache();
    for (int count = 0; count < kMaxPacketsPerPass; ++count) {
        // With every record waiting for the main thread, the bytes stay in the socket until a
        // later pass: a burst is delayed, never dropped.
        if (cache->freeCount() == 0) return;
        if (!readOnePacket(engine, connection)) {
            engine->addClosed(connection);
            return;
        }
        // A zero wait only asks whether more bytes are there; if not, the worker is free for other
        // connections.
        if (!connection->waitReadable(0)) return;
    }
}

void JobHandlerSend(qMina* engine, qSocket* connection) {
    qQueue& queue = connection->sendQueue();
    qNetDataCache* cache = qNetDataCache::shareNetDataCache();
    // The count is taken once, so packets queued while this runs wait for a later pass: with 3
    // queued and 1 added by a handler, 3 are handled and 1 stays.
    for (size_t count = queue.GetSize(); count > 0; --count) {
        auto* packet = static_cast<qNetData*>(queue.Front());
        // Off the queue before it is sent, so from here the record belongs to this loop or to the
        // write handler.
        queue.Pop();
        if (!packet) continue;
        bool found = false;
        qCmdWriteHandler handler = findWriteHandler(packet->command, found);
        if (!found) {
            engine::log::write("Not find cmd write handler %p", reinterpret_cast<void*>(uintptr_t(packet->command)));
        } else if (handler) {
            // The loop does not free the record after this call, so giving it back to the cache is
            // up to the handler.
            handler(engine, connection, packet);
            continue;
        }
        const bool sent = __send(packet->data, packet->length, connection);
        // Comes before the result is checked, so the record returns to the cache whether or not
        // the send worked.
        cache->free(packet);
        if (!sent) {
            // A dead connection would stay writable forever; it goes with its queued packets.
            engine->addClosed(connection);
            return;
        }
    }
}

bool __recv(char* bytes, uint32_t length, qSocket* connection) {
    return transferAll(bytes, length, connection, &qSocket::recv, &qSocket::waitReadable, "receive");
}

bool __send(char* bytes, uint32_t length, qSocket* connection) {
    return transferAll(bytes, length, connection, &qSocket::send, &qSocket::waitWritable, "send");
}

bool __send(qIOBuffer& buffer, qSocket* connection) {
    const uint32_t unread = buffer.GetInusingSize();
    if (!__send(buffer.OutGetCurAddr(), unread, connection)) return false;
    // Marks the bytes as read only after all of them went out. After a failure the buffer still
    // counts everything as unread, even if a part was already sent.
    buffer.OutSkip(unread);
    return true;
}
