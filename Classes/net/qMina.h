#pragma once
// The connection engine: owns the connections and runs one worker thread that waits on all of them
// with select, reads whole packets into the event dispatch and writes the queued packets.
// The connection lists are shared with the main thread under one lock; a connection is destroyed
// only under that lock, so the main thread reaches connections by id through the engine and never
// holds one that may be gone.
#include <sys/select.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/RefCounted.h"
#include "net/qSlotSignal.h"
#include "net/qSocket.h"

class qMinaThread;
struct qNetData;

class qMina : public engine::RefCounted, public qslot::has_slots<> {
public:
    using JobHandlerFunc = void (*)(qMina* engine, qSocket* connection, bool readable);

    static qMina* shareMina();
    static void GlobalInit();
    static void GlobalClean();
    static int m_nInitialRef;

    void addQSocket(qSocket* connection);
    void addClosed(qSocket* connection);
    void delQSocket(qSocket* connection);
    void delQSocket(int id);
    void delAllQSocket();
    void setJobHandler(JobHandlerFunc handler);

    // interval in seconds between passes.
    bool start(float interval);
    void end();
    bool isStarted() const { return m_bStarted.load(); }
    // Set while end() waits for the worker, so long transfers give up.
    bool stopRequested() const { return m_bStopping.load(); }
    void markStopped() { m_bStarted = false; }

    // One pass, on the worker thread.
    bool dojob();

    // Queues a packet on the live connection with that id. False (the packet not taken) when there
    // is none: it was never made, or the engine has dropped it.
    bool sendTo(int id, qNetData* packet);
    bool hasQSocket(int id);
    size_t connectionCount();
    int highestSocket();

    // Replies longer than this (command + payload) close the connection.
    static void setMaxPacketLength(uint32_t length) { s_maxPacketLength = length; }
    static uint32_t getMaxPacketLength() { return s_maxPacketLength.load(); }
    // A transfer that makes no progress for this long is abandoned and the connection closed.
    static void setStallTimeoutMS(int ms) { s_stallTimeoutMS = ms; }
    static int getStallTimeoutMS() { return s_stallTimeoutMS.load(); }

protected:
    qMina();
    ~qMina() override;

private:
    bool isClosing(const qSocket* connection) const;
    void destroyLocked(qSocket* connection);
    void recomputeHighestLocked();
    void waitAndDispatch(const std::vector<qSocket*>& connections, bool readable, timeval& timeout);

    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bStopping{false};
    qMinaThread* m_pWorker = nullptr;
    std::atomic<JobHandlerFunc> m_jobHandler;
    std::vector<qSocket*> m_connections;
    int m_nHighestSocket = -1;
    fd_set m_readSet;
    fd_set m_writeSet;
    timeval m_timeout{0, 100000};
    std::vector<qSocket*> m_closed;
    std::mutex m_mutex;

    static std::atomic<uint32_t> s_maxPacketLength;
    static std::atomic<int> s_stallTimeoutMS;
};
