#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/Files.h"

namespace engine::log {
namespace {

struct Entry {
    int id;
    Listener listener;
    // Removed while lines were being handed out: never called again, freed once they are done
    // (the listener may be the one running).
    bool removed = false;
};

// One lock, held while a line is written and its listeners run: removeListener waits for a
// listener running on another thread, so once it returns the listener is never called again.
// Recursive, so a listener may log, add or remove listeners (itself too) on its own thread.
struct LogState {
    std::recursive_mutex mutex;
    FILE* file = nullptr;
    bool echo = false;
    int nextListener = 1;
    int dispatching = 0;
    // Entries live on the heap: a listener added while others run must not move them.
    std::vector<std::unique_ptr<Entry>> listeners;

    void dropRemoved() {
        std::erase_if(listeners, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    }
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
    std::lock_guard lock(s.mutex);
    if (s.file) {
        fprintf(s.file, "%s\n", line.c_str());
        fflush(s.file);
    }
    if (s.echo) printf("%s\n", line.c_str());
    ++s.dispatching;
    // By index and count at the start: listeners added meanwhile hear the next line.
    const size_t count = s.listeners.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *s.listeners[i];
        if (!entry.removed && entry.listener) entry.listener(line);
    }
    if (--s.dispatching == 0) s.dropRemoved();
}

bool setFile(const std::string& path, std::string& error) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) fclose(s.file);
    s.file = path.empty() ? nullptr : openRegularFileForWriting(path, true, error);
    return path.empty() || s.file;
}

void setEcho(bool toStdout) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = toStdout;
}

int addListener(Listener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListener++;
    s.listeners.push_back(std::make_unique<Entry>(Entry{id, std::move(listener)}));
    return id;
}

void removeListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& entry : s.listeners)
        if (entry->id == id) entry->removed = true;
    if (s.dispatching == 0) s.dropRemoved();
}

}  // namespace engine::log
