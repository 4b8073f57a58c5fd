// The network client's connection in the browser, which has no TCP: every attempt fails at once,
// as with no server running, and the game goes on offline.
#include "net/qSocket.h"

#include "engine/platform/Log.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

void qSocket::setVerbose(bool) {}

qSocket* qSocket::create(const char* host, int port, int, IoFilter* filter) {
    engine::log::write("qSocket: no connection to %s:%d: the browser has no TCP; playing offline", host ? host : "", port);
    delete filter;
    return nullptr;
}

qSocket::~qSocket() { delete m_pFilter; }

bool qSocket::init(const char*, int, bool) { return false; }
bool qSocket::recv(char*, uint32_t, uint32_t& received) {
    received = 0;
    return false;
}
bool qSocket::send(char*, uint32_t, uint32_t& sent) {
    sent = 0;
    return false;
}
void qSocket::close() { m_bConnected = false; }
bool qSocket::reconnect() { return false; }
void qSocket::setFilter(IoFilter* filter) {
    delete m_pFilter;
    m_pFilter = filter;
}
void qSocket::toSendQueue(qNetData* packet) {
    if (packet) qNetDataCache::shareNetDataCache()->free(packet);
}
bool qSocket::waitReadable(int) const { return false; }
bool qSocket::waitWritable(int) const { return false; }
void qSocket::releaseHandle() {}
