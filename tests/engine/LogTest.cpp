// Log listeners: once removeListener returns, the listener is never called again, even when
// another thread is logging at that moment; listeners may log and add or remove listeners.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

namespace log = engine::log;

TEST(LogTest, ARemovedListenerIsNeverCalledAgainWhileAnotherThreadLogs) {
    // How often the first call checks whether removeListener has returned under it.
    constexpr int kChecksWhileRunning = 10000;
    // Lines the worker logs after the removal before the test ends.
    constexpr int kLinesAfterRemoval = 200;
    std::atomic<bool> entered{false}, removing{false}, removed{false}, stop{false};
    std::atomic<int> callsAfterRemoval{0}, returnedWhileRunning{0}, workerLines{0};
    bool first = true;
    const int id = log::addListener([&](const std::string&) {
        if (first) {
            first = false;
            entered = true;
            // Still running while the main thread goes into removeListener.
            while (!removing) std::this_thread::yield();
            for (int check = 0; check < kChecksWhileRunning; ++check) {
                if (removed) ++returnedWhileRunning;
                std::this_thread::yield();
            }
        }
        if (removed) ++callsAfterRemoval;
    });
    std::thread worker([&] {
        while (!stop) {
            log::write("worker line");
            ++workerLines;
        }
    });
    while (!entered) std::this_thread::yield();
    removing = true;
    log::removeListener(id);
    removed = true;
    const int linesAtRemoval = workerLines;
    while (workerLines < linesAtRemoval + kLinesAfterRemoval) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_EQ(returnedWhileRunning, 0);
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
