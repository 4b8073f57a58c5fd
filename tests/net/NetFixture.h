#pragma once
// Shared helpers: the client started and stopped around each test, the scheduler pumped by hand,
// the signal and the log recorded.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/qSlotSignal.h"

namespace nettest {

// Every log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& text);
    std::vector<std::string> lines();

private:
    int m_id;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// What g_msg_sig announced, with the thread it came on.
struct Event {
    unsigned int command;
    void* payload;
    std::thread::id thread;
};

class SignalRecorder : public qslot::has_slots<> {
public:
    SignalRecorder();
    void onMessage(unsigned int command, void* payload);
    std::vector<Event> events;
};

// Ticks the engine's scheduler (as the director does each frame) until done() or the time is up.
bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0);
void pumpFor(double seconds);

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace nettest
