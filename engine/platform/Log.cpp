#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine::log {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool echo = false;
    int nextListener = 1;
    std::map<int, Listener> listeners;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void write(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    writeLine(buffer);
}

void writeLine(const std::string& line) {
    LogState& s = state();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.file) {
            fprintf(s.file, "%s\n", line.c_str());
            fflush(s.file);
        }
        if (s.echo) printf("%s\n", line.c_str());
        listeners = s.listeners;
    }
    // Listeners run outside the lock so they may log themselves.
    for (auto& [id, listener] : listeners) listener(line);
}

void setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) fclose(s.file);
    s.file = path.empty() ? nullptr : fopen(path.c_str(), "a");
}

void setEcho(bool toStdout) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = toStdout;
}

int addListener(Listener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners[id] = std::move(listener);
    return id;
}

void removeListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

}  // namespace engine::log
