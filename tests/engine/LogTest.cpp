// Log listeners: once removeListener returns, the listener is never called again, even when
// another thread is logging at that moment; listeners may log and add or remove listeners.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

namespace log = engine::log;

TEST(LogTest, ARemovedListenerIsNeverCalledAgainWhileAnotherThreadLogs) {
    std::atomic<bool> entered{false}, removed{false}, stop{false};
    std::atomic<int> callsAfterRemoval{0};
    const int id = log::addListener([&](const std::string&) {
        entered = true;
        // Still running when the main thread removes it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (removed) ++callsAfterRemoval;
    });
    std::thread worker([&] {
        while (!stop) log::write("worker line");
    });
    while (!entered) std::this_thread::yield();
    log::removeListener(id);
    removed = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    stop = true;
    worker.join();
    EXPECT_EQ(callsAfterRemoval, 0);
}

TEST(LogTest, ListenersMayLogAndAddOrRemoveListenersWhileTheyRun) {
    std::vector<std::string> heard;
    int added = 0;
    int selfRemoving = 0;
    selfRemoving = log::addListener([&](const std::string& line) {
        heard.push_back("self:" + line);
        log::removeListener(selfRemoving);
        // The removed listener's own captures are still alive here.
        heard.push_back("self still running");
    });
    const int echo = log::addListener([&](const std::string& line) {
        heard.push_back("echo:" + line);
        if (line == "first") {
            log::write("nested");
            added = log::addListener([&](const std::string& nested) { heard.push_back("added:" + nested); });
        }
    });
    log::write("first");
    log::write("second");
    log::removeListener(echo);
    log::removeListener(added);
    log::write("unheard");
    EXPECT_EQ(heard, (std::vector<std::string>{"self:first", "self still running", "echo:first", "echo:nested",
                                                "echo:second", "added:second"}));
}
