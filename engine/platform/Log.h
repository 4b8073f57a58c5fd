#pragma once
// The engine and game log. Lines go to the log file (if set), to stdout (if echo is on) and to
// every listener (tests read them).
#include <functional>
#include <string>

namespace engine::log {

void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
void writeLine(const std::string& line);

// False, with the reason in `error`, when the path is no regular file that can be written (a
// folder, a fifo, a missing folder on the way); the log then has no file.
bool setFile(const std::string& path, std::string& error);
void setEcho(bool toStdout);

// Listeners run one line at a time, under the log's lock: they may log and add or remove
// listeners themselves, but must not wait for another thread that logs.
using Listener = std::function<void(const std::string& line)>;
int addListener(Listener listener);
// Once this returns the listener is never called again (it waits for a call running on another
// thread); called from inside the listener, the running call finishes.
void removeListener(int id);

}  // namespace engine::log
