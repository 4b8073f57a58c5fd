/*
 * Routes a packet to the decoder registered for its command, or to the background function when
 * there is none. Decoders only borrow the packet: decord gives it back to the cache on each of its
 * paths. The free functions at the end forward to one shared registry.
 */
#include "net/qDecorderHandler.h"

#include "engine/platform/Log.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

namespace {
void giveBack(qNetData* packet) { qNetDataCache::shareNetDataCache()->free(packet); }

void logDrop(uint32_t command) {
    engine::log::write("drop data [cmd %p]!", reinterpret_cast<void*>(uintptr_t(command)));
}
}  // namespace

qDecorderHandler* qDecorderHandler::m_pShareDecorderHandler = nullptr;

qDecorderHandler* qDecorderHandler::shareDecorderHandler() {
    // Runs once, on the first call; the public static pointer is null until then.
    static qDecorderHandler* handler = m_pShareDecorderHandler = new qDecorderHandler();
    return handler;
}

bool qDecorderHandler::registerDecorderHandler(uint32_t command, qDecorder decoder, bool replace) {
    if (!replace && m_decoders.count(command)) {
        m_decoders.erase(command);
        return false;
    }
    // Counts replacements too, so each registration needs its own removal.
    ++m_registrations[command];
    m_decoders[command] = decoder;
    return true;
}

void qDecorderHandler::unRegisterDecorderHandler(uint32_t command) {
    auto count = m_registrations.find(command);
    // After two registrations the first removal lowers the count to 1 and keeps the newest
    // decoder; the second erases both entries. The decoder that was replaced does not come back.
    const int registered = count == m_registrations.end() ? 0 : count->second;
    if (m_decoders.count(command) && registered <= 1) m_decoders.erase(command);
    if (count != m_registrations.end()) {
        if (registered <= 1)
            m_registrations.erase(count);
        else
            --count->second;
    }
}

bool qDecorderHandler::decord(uint32_t command, qNetData* packet) {
    auto decoder = m_decoders.find(command);
    // A null decoder stored for a command counts as none and falls through to the background
    // function.
    if (decoder != m_decoders.end() && decoder->second) {
        // The result is only passed on to the caller; a decoder must neither free the packet nor
        // keep it.
        const bool result = decoder->second(packet);
        giveBack(packet);
        return result;
    }
    if (m_background) {
        // Copied before the packet is handed out, because the log line and the callback need the
        // command after the record may have been changed or reused.
        const uint32_t remembered = packet ? packet->command : command;
        if (!m_background(packet)) {
            logDrop(remembered);
            giveBack(packet);
            return false;
        }
        giveBack(packet);
        // Runs after the record went back, so it receives just the number. The target registered
        // with it must still exist.
        if (m_backgroundCallback) m_backgroundCallback(int(remembered));
        return true;
    }
    logDrop(command);
    giveBack(packet);
    return false;
}

bool qRegisterDecorderHander(uint32_t command, qDecorder decoder) {
    return decoder && qDecorderHandler::shareDecorderHandler()->registerDecorderHandler(command, decoder, true);
}

bool qRegisterDecorderHander(uint32_t command, qDecorder decoder, void* target) {
    // The target is only checked for null, not stored.
    return target && qRegisterDecorderHander(command, decoder);
}

void qUnRegisterDecorderHander(uint32_t command) {
    qDecorderHandler::shareDecorderHandler()->unRegisterDecorderHandler(command);
}

qDecorder qGetDecorderListener(uint32_t command) {
    return qDecorderHandler::shareDecorderHandler()->getDecorderListener(command);
}

bool qCallDecorderHander(uint32_t command, qNetData* packet) {
    return qDecorderHandler::shareDecorderHandler()->decord(command, packet);
}

bool qCallDecorderHander(qNetData* packet) { return packet && qCallDecorderHander(packet->command, packet); }
