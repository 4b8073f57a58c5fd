/*
 * Starts the client before each network test, stops it afterwards and lets the test watch its log
 * lines and signals. Nothing ticks the scheduler in the background: it advances only while a test
 * is inside pumpUntil or pumpFor, on the calling thread. Captured log lines are guarded by a
 * mutex; recorded events are not.
 */
#include "NetFixture.h"

#include <chrono>

#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"
#include "net/CDataManage.h"
#include "net/KORNetwork.h"
#include "net/qGameClient.h"
#include "net/qMina.h"
#include "net/qPacketReader.h"

namespace nettest {

LogCapture::LogCapture() {
    m_id = engine::log::addListener([this](const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::log::removeListener(m_id); }

bool LogCapture::contains(const std::string& text) {
    std::lock_guard lock(m_mutex);
    for (const auto& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LogCapture::lines() {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

SignalRecorder::SignalRecorder() { g_msg_sig.connect(this, &SignalRecorder::onMessage); }

void SignalRecorder::onMessage(unsigned int command, void* payload) {
    events.push_back({command, payload, std::this_thread::get_id()});
}

bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds needs no tick, and the
    // last tick is still followed by a check.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine::Scheduler::shared().tick(1.0f / 60);
    }
    return true;
}

void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

void NetFixture::SetUp() {
    KORNetwork::init();
    qMina::setStallTimeoutMS(1000);
    qMina::setMaxPacketLength(kDefaultMaxPacketLength);
}

void NetFixture::TearDown() {
    // The client stops first, so that the store is cleared after its last use. The server address
    // is restored because tests point it at short-lived local ports.
    NET_End();
    NET_SetServer(kDefaultServerHost, kDefaultServerPort);
    CDataManage::getInstance()->clear();
}

}  // namespace nettest
