/*
 * Turns typed request calls into packets and received packets into store records. A request makes
 * sure there is a connection, packs its arguments by a format string and hands the packet to
 * qMina, reconnecting once if sending fails. Replies reach _MsgEventHandler(), which NET_Init()
 * must have installed: a handler registered for the command takes the reply, otherwise it is
 * decoded into CDataManage and announced on g_msg_sig. The server address, connection id and
 * connected flag are shared by all these paths.
 */
#include "net/qGameClient.h"

#include <cstdarg>
#include <cstring>
#include <map>
#include <vector>

#include "engine/platform/Log.h"
#include "net/CDataManage.h"
#include "net/IoFilter.h"
#include "net/qComm.h"
#include "net/qEventDispatch.h"
#include "net/qInBuffer.h"
#include "net/qMina.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"
#include "net/qOutBuffer.h"
#include "net/qSocket.h"

qslot::signal2<unsigned int, void*> g_msg_sig;
bool e_qIsConnected = false;

namespace {

constexpr float kWorkerInterval = 0.1f;
constexpr float kDispatchInterval = 0.1f;

char g_serverHost[qSocket::kHostCapacity] = "127.0.0.1";
int g_serverPort = kDefaultServerPort;
// The connection is never held by pointer: the engine may destroy it on its worker thread, so it is
// found again by this id each time.
int g_connectionId = kServerConnectionId;

// A function-local static is built on first use, so handlers can be registered even from another
// file's static initialisers.
std::map<uint32_t, qCmdEventHandler>& __cmdEventHandlers() {
    static std::map<uint32_t, qCmdEventHandler> handlers;
    return handlers;
}

// The flag alone is not enough, since the socket can vanish from qMina without this code hearing
// of it. A failed lookup clears the flag so that the next request reconnects.
bool connectionAlive() {
    if (e_qIsConnected && qMina::shareMina()->hasQSocket(g_connectionId)) return true;
    e_qIsConnected = false;
    return false;
}

// Reconnects to the configured server under the default id, whatever host and id an earlier
// G_ConnectTo() was given.
bool ensureConnected() { return connectionAlive() || G_ConnectTo(g_serverHost, g_serverPort, kServerConnectionId); }

uint32_t roomLeft(qInBuffer& buffer) { return buffer.GetSize() - buffer.GetPos(); }

// A length-prefixed field whose prefix and bytes must fit together.
bool putSized(qInBuffer& buffer, const char* bytes, uint32_t length, uint32_t prefixWidth) {
    // The sum is made in 64 bits, so a length near the 32-bit limit cannot wrap round and appear
    // to fit.
    if (uint64_t(prefixWidth) + length > roomLeft(buffer)) {
        engine::log::write("request field of %u bytes does not fit (%u left)", length, roomLeft(buffer));
        return false;
    }
    if (prefixWidth == 2)
        buffer.Put(static_cast<unsigned short>(length));
    else
        buffer.Put(static_cast<unsigned int>(length));
    return buffer.PutFix(bytes, length);
}

// False when a field did not fit: the packet must not go out half written.
bool putFields(qInBuffer& buffer, const char* format, va_list args) {
    bool fits = true;
    for (const char* letter = format; letter && *letter; ++letter) {
        switch (*letter) {
            // Variadic arguments arrive promoted, so the small integers are read as int and a
            // float as double before being narrowed again.
            case 'c': buffer.Put(static_cast<unsigned char>(va_arg(args, int) & 0xFF)); break;
            case 's': buffer.Put(static_cast<short>(va_arg(args, int))); break;
            case 'i': buffer.Put(va_arg(args, int)); break;
            case 'u': buffer.Put(va_arg(args, unsigned int)); break;
            case 'f': buffer.Put(static_cast<float>(va_arg(args, double))); break;
            case 'S': {
                const char* text = va_arg(args, const char*);
                // putSized() stands before fits, so the field is still attempted after an earlier
                // failure, and that failure is kept. Null text counts as length 0.
                fits = putSized(buffer, text, text ? uint32_t(strlen(text)) : 0, 4) && fits;
                break;
            }
            case 'G': {
                const char* text = va_arg(args, const char*);
                const size_t length = text ? strlen(text) : 0;
                // G has a two-byte prefix, so text longer than 65535 bytes is refused rather than
                // having its length cut short.
                fits = length <= 0xFFFF && putSized(buffer, text, uint32_t(length), 2) && fits;
                break;
            }
            // F takes two arguments, a pointer and an int length, so its bytes may contain zeros.
            // A negative length is written as 0.
            case 'F': {
                const char* bytes = va_arg(args, const char*);
                const int length = va_arg(args, int);
                fits = putSized(buffer, bytes, length > 0 ? uint32_t(length) : 0, 4) && fits;
                // The letter after F only pairs with it.
                if (letter[1]) ++letter;
                break;
            }
            // Unknown letters take no argument, so the ones after them still line up with theirs.
            default: break;
        }
    }
    // putSized() checks only its own fields; a fixed-size value that ran out of room shows up in
    // HasError().
    return fits && !buffer.HasError();
}

qNetData* pack(int size, uint32_t command, const char* format, va_list args) {
    if (size < 0) return nullptr;
    // The size passed in covers the payload only; 8 bytes are added for the length and command
    // words.
    const uint32_t capacity = uint32_t(size) + 8;
    qNetDataCache* cache = qNetDataCache::shareNetDataCache();
    qNetData* packet = cache->alloc(capacity);
    if (!packet) {
        engine::log::write("request %u dropped: no free packet record", command);
        return nullptr;
    }
    packet->command = command;
    qInBuffer buffer(false);
    buffer.Attach(packet->data, capacity);
    // Holds the place of the length word, which is filled in once the fields are written.
    buffer.Put(0);
    buffer.Put(static_cast<unsigned int>(command));
    bool failed = !putFields(buffer, format, args);
    const uint32_t written = buffer.GetPos();
    // The length leaves out its own 4 bytes. For login("ab", "c") the fields take 4+2 and 4+1
    // bytes, so 19 bytes are written and the length word says 15.
    buffer.Put(0u, static_cast<unsigned int>(written - 4));
    failed = failed || buffer.HasError();
    buffer.Detach(false);
    if (failed) {
        engine::log::write("request %u dropped: its fields do not fit %d bytes", command, size);
        // On this path the record was never handed out, so it has to go back to the cache here.
        cache->free(packet);
        return nullptr;
    }
    packet->length = written;
    return packet;
}

bool readString(qOutBuffer& in, char*& text) {
    text = nullptr;
    const uint32_t length = in.GetUInt();
    if (in.HasError()) return false;
    // The length comes from the peer, so it is checked against the bytes really left before
    // GetString() acts on it.
    if (length > in.GetLeftSize()) {
        engine::log::write("reply string of %u bytes runs past the payload (%u left)", length, in.GetLeftSize());
        return false;
    }
    text = in.GetString(length);
    return !in.HasError();
}

bool readInt(qOutBuffer& in, int& value) {
    value = in.GetInt();
    return !in.HasError();
}

// The && chain reads fields in wire order and stops at the first failure, so reordering the
// operands would change the format.
bool readUser(qOutBuffer& in, sUser& user) {
    return readInt(in, user.id) && readString(in, user.name) && readInt(in, user.character) &&
           readInt(in, user.level);
}

bool readLeaveMsg(qOutBuffer& in, sLeaveMsg& message) {
    return readInt(in, message.id) && readString(in, message.text1) && readString(in, message.text2) &&
           readString(in, message.text3);
}

bool readSysMsg(qOutBuffer& in, sSysMsg& message) {
    return readInt(in, message.id) && readString(in, message.text1) && readString(in, message.text2) &&
           readInt(in, message.value1) && readInt(in, message.value2) && readString(in, message.text3);
}

// A list reply: a count and that many records. Nothing is kept unless the whole list decodes.
template <typename Record, typename Reader>
bool readList(qOutBuffer& in, std::vector<Record*>& records, Reader reader) {
    // A count of 0 is valid and gives an empty list. The check below divides the bytes left
    // instead of multiplying the count, so a huge count cannot overflow it.
    int count = 0;
    if (!readInt(in, count)) return false;
    // Every record takes at least kMinRecordBytes, so a count the payload cannot hold is refused
    // before anything is allocated.
    if (count < 0 || uint32_t(count) > in.GetLeftSize() / Record::kMinRecordBytes) {
        engine::log::write("reply count %d does not fit the %u bytes left", count, in.GetLeftSize());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        auto* record = new Record();
        if (!reader(in, *record)) {
            // The half-read record is not in the list yet, so it is freed apart from those already
            // kept.
            freeRecord(record);
            for (Record* kept : records) freeRecord(kept);
            records.clear();
            return false;
        }
        records.push_back(record);
    }
    return true;
}

bool isResultReply(uint32_t command) {
    return (command >= 20001 && command <= 20004) || command == 20006 || (command >= 20010 && command <= 20013);
}

// Decodes into the store; false (store untouched) for unknown or malformed replies.
bool decodeIntoStore(uint32_t command, qOutBuffer& in) {
    CDataManage* store = CDataManage::getInstance();
    switch (command) {
        case 20000: {
            // Decoded into a fresh record first, so a malformed reply leaves the current user in
            // the store as it was.
            auto* user = new sUser();
            if (!readUser(in, *user)) {
                freeRecord(user);
                return false;
            }
            store->setCurUser(user);
            return true;
        }
        case 20007: {
            std::vector<sUser*> users;
            if (!readList(in, users, readUser)) return false;
            store->setUsers(std::move(users));
            return true;
        }
        case 20008: {
            std::vector<sLeaveMsg*> messages;
            if (!readList(in, messages, readLeaveMsg)) return false;
            store->setLeaveMsgs(std::move(messages));
            return true;
        }
        case 20009: {
            std::vector<sSysMsg*> messages;
            if (!readList(in, messages, readSysMsg)) return false;
            store->setSysMsgs(std::move(messages));
            return true;
        }
        case 20014: {
            char* text = nullptr;
            if (!readString(in, text)) return false;
            store->setResultText(text);
            return true;
        }
        // Meant for the isResultReply() commands, whose payload starts with one int. Other ids are
        // turned away by _MsgEventHandler() before this call, so this case does not check them.
        default: {
            int result = 0;
            if (!readInt(in, result)) return false;
            store->setResult(result);
            return true;
        }
    }
}

}  // namespace

void NET_Init() { COM_Init(_MsgEventHandler); }

// The worker is ended before its connections are deleted, and the queue of received packets is
// cleared after both.
void NET_End() {
    qMina* engine = qMina::shareMina();
    engine->end();
    engine->delAllQSocket();
    qEventDispatch::shareEventDispatch()->EndDispatch();
    e_qIsConnected = false;
}

// Affects later connects only: while a connection is alive, G_ConnectTo() returns early and
// requests keep using it.
bool NET_SetServer(const char* host, int port) {
    if (!qSocket::isValidHost(host) || port <= 0 || port > 65535) {
        engine::log::write("server address refused: [%s]:%d", host ? host : "", port);
        return false;
    }
    memset(g_serverHost, 0, sizeof g_serverHost);
    // Copies at most one byte less than the array holds, so the zeroed last byte always ends the
    // string.
    strncpy(g_serverHost, host, sizeof g_serverHost - 1);
    g_serverPort = port;
    return true;
}

// Points into the shared array, so the text changes with the next NET_SetServer().
const char* NET_GetServerHost() { return g_serverHost; }
int NET_GetServerPort() { return g_serverPort; }

// While a connection is alive the arguments are ignored and true is returned. On failure listeners
// get kConnectFailedEvent, and the existing entry in qMina is left alone.
bool G_ConnectTo(const char* host, int port, int id) {
    if (connectionAlive()) return true;
    qSocket* connection = qSocket::create(host, port, id, defFilter::create());
    if (!connection) {
        g_msg_sig.emit(kConnectFailedEvent, nullptr);
        return false;
    }
    // Whatever is left of an earlier connection goes first.
    qMina* engine = qMina::shareMina();
    engine->delQSocket(id);
    engine->addQSocket(connection);
    engine->start(kWorkerInterval);
    qEventDispatch::shareEventDispatch()->StartDispatch(kDispatchInterval);
    // Set after the socket is registered, because connectionAlive() looks it up by this id.
    g_connectionId = id;
    e_qIsConnected = true;
    return true;
}

// Takes over the packet: if the second attempt fails too, it is returned to the cache here, so the
// caller must not touch it after the call. Null, as left by a failed pack(), just gives false.
bool G_Send(qNetData* packet) {
    if (!packet) return false;
    qMina* engine = qMina::shareMina();
    if (connectionAlive() && engine->sendTo(g_connectionId, packet)) return true;
    // Without this, G_ConnectTo() could still find the old socket, take it as alive and return
    // without making a new one.
    e_qIsConnected = false;
    if (!G_ConnectTo(g_serverHost, g_serverPort, kServerConnectionId) || !engine->sendTo(g_connectionId, packet)) {
        qNetDataCache::shareNetDataCache()->free(packet);
        return false;
    }
    return true;
}

qNetData* G_Pack(int size, uint32_t command, const char* format, ...) {
    va_list args;
    va_start(args, format);
    qNetData* packet = pack(size, command, format, args);
    va_end(args);
    return packet;
}

bool G_Send(int size, uint32_t command, const char* format, ...) {
    // Connects before packing, so no cache record is taken when the server cannot be reached.
    if (!ensureConnected()) return false;
    va_list args;
    va_start(args, format);
    qNetData* packet = pack(size, command, format, args);
    va_end(args);
    return G_Send(packet);
}

// Registering a command again replaces its earlier handler.
void G_registerCmdEventHandler(uint32_t command, qCmdEventHandler handler) { __cmdEventHandlers()[command] = handler; }

void G_unRegisterCmdEventHandler(uint32_t command) { __cmdEventHandlers().erase(command); }

qCmdEventHandler __CmdEventHandlerFinder(uint32_t command) {
    auto it = __cmdEventHandlers().find(command);
    return it == __cmdEventHandlers().end() ? nullptr : it->second;
}

// A registered handler takes precedence over the built-in decoding, even for known commands, and
// its replies touch neither the store nor the signal unless it does so itself.
bool _MsgEventHandler(qNetData* packet) {
    if (!packet) return false;
    const uint32_t command = packet->command;
    qOutBuffer in(false);
    if (packet->data && packet->length) in.Attach(packet->data, packet->length);
    if (qCmdEventHandler handler = __CmdEventHandlerFinder(command)) {
        const bool handled = handler(command, in);
        in.Detach(false);
        return handled;
    }
    const bool known = command == 20000 || command == 20007 || command == 20008 || command == 20009 ||
                       command == 20014 || isResultReply(command);
    if (!known) {
        in.Detach(false);
        engine::log::write("cmd %d packet has droped", int(command));
        return false;
    }
    const bool decoded = decodeIntoStore(command, in);
    in.Detach(false);
    if (!decoded) {
        engine::log::write("cmd %d packet is malformed, dropped", int(command));
        return false;
    }
    // Emitted only after the store has been updated, so listeners can read the new data straight
    // from it.
    g_msg_sig.emit(command, CDataManage::getInstance());
    return true;
}

// The first number is the payload room: of 128 bytes two prefixes take 8, leaving 120 for name and
// password together. Anything longer is dropped and gives false.
bool login(const char* name, const char* password) { return G_Send(128, 10000, "SS", name, password); }
// On the wire c follows the text, so the argument order differs from the parameter order.
bool updateUserInfo(int a, int b, int c, const char* text) { return G_Send(128, 10001, "iiSi", a, b, text, c); }
// From here to getGift() the first argument is accepted but not sent.
bool updateNick(int, const char* nick) { return G_Send(128, 10002, "S", nick); }
bool addFriendReq(int, int friendId) { return G_Send(16, 10003, "i", friendId); }
bool delFriendReq(int, int friendId) { return G_Send(16, 10004, "i", friendId); }
bool addFriend(int, int friendId) { return G_Send(16, 10005, "i", friendId); }
// A null format means no payload: the packet is 8 bytes and its length word says 4.
bool getFriendList(int) { return G_Send(16, 10006, nullptr); }
bool getFriendReqList(int) { return G_Send(16, 10007, nullptr); }
bool getLeaveMessageList(int) { return G_Send(16, 10008, nullptr); }
bool getGiftList(int) { return G_Send(16, 10009, nullptr); }
bool leaveMessage(int, int friendId, const char* text) { return G_Send(512, 10010, "iS", friendId, text); }
bool gift(int, int a, int b, int c, const char* text) { return G_Send(512, 10011, "iSii", a, text, b, c); }
bool removeLeaveMessage(int, int id) { return G_Send(16, 10012, "i", id); }
bool getGift(int, int id) { return G_Send(16, 10013, "i", id); }
void updateScore(int, int) {}
