#pragma once
// The save folder in the browser: an IndexedDB-backed folder (emscripten's IDBFS), read in once
// before the game starts and written back after every save. A write-back that fails is logged and
// tried again; the save counts as kept only once one succeeded after it.
#include <functional>
#include <string>

class SaveSync {
public:
    static constexpr const char* kFolder = "/save";

    // Mounts the folder and reads what IndexedDB holds into it, then calls `ready` (on a later
    // turn of the browser's event loop). Without IndexedDB the folder stays in memory and that is
    // logged.
    void start(std::function<void()> ready);

    // A file in the folder changed: write it back when no write-back runs, else right after it.
    void requestWriteBack();
    // Starts a write-back that is due.
    void pump();

    bool isPersistent() const { return m_persistent; }
    // Nothing changed since the last successful write-back.
    bool isKept() const { return !m_dirty && !m_writing; }

    // From the page, when a write-back ends.
    void finished(bool ok, const std::string& error);
    void loaded(bool ok, const std::string& error);
    void retry();

    static SaveSync& instance();

private:
    std::function<void()> m_ready;
    bool m_persistent = false;
    bool m_dirty = false;
    bool m_writing = false;
    int m_failures = 0;
    bool m_waitingToRetry = false;
};
