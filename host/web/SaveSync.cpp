/*
 * Keeps a folder of the page's in-memory file system in step with IndexedDB. start() mounts it and
 * has it read once, and loaded() then lets the game begin. Later each requestWriteBack() marks the
 * folder dirty and pump() decides whether a write may start, so at most one runs at a time. The
 * browser answers asynchronously through the exported C functions at the end, which pass the
 * result to the single instance.
 */
#include "SaveSync.h"

#include <emscripten.h>

#include "engine/platform/Log.h"

namespace {

// Between tries of a failed write-back; the page keeps playing meanwhile.
constexpr double kRetryDelayMs = 1000;

// clang-format off
EM_JS(int, qm_save_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    if (typeof indexedDB === 'undefined' || !indexedDB) return 0;
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        // The folder made above stays an ordinary in-memory one, so the game can still write files
        // there.
        return 0;
    }
    FS.syncfs(true, function(error) {
        Module.ccall('qm_save_loaded', null, ['number', 'string'], [error ? 0 : 1, error ? String(error) : ""]);
    });
    return 1;
});

// With false, syncfs copies memory to IndexedDB; the mount passes true to read the other way.
EM_JS(void, qm_save_write_back, (), {
    FS.syncfs(false, function(error) {
        Module.ccall('qm_save_finished', null, ['number', 'string'], [error ? 0 : 1, error ? String(error) : ""]);
    });
});

EM_JS(void, qm_save_retry_later, (double delay), {
    setTimeout(function() { Module.ccall('qm_save_retry', null, [], []); }, delay);
});

// The zero delay lets start() return before `ready` runs, as it does when a real read is under
// way.
EM_JS(void, qm_save_ready_later, (), {
    setTimeout(function() { Module.ccall('qm_save_loaded', null, ['number', 'string'], [1, ""]); }, 0);
});
// clang-format on

}  // namespace

SaveSync& SaveSync::instance() {
    static SaveSync sync;
    return sync;
}

void SaveSync::start(std::function<void()> ready) {
    m_ready = std::move(ready);
    m_persistent = qm_save_mount(kFolder) != 0;
    if (!m_persistent) {
        engine::log::write("SaveSync: this browser gives the page no IndexedDB; progress lasts only until the page closes");
        qm_save_ready_later();
    }
}

void SaveSync::loaded(bool ok, const std::string& error) {
    if (!ok) engine::log::write("SaveSync: reading the saved folder failed (%s); the game starts without it", error.c_str());
    if (!m_ready) return;
    auto ready = std::move(m_ready);
    // Emptied before the call, so a second loaded() cannot start the game again; a moved-from
    // function is not sure to be empty.
    m_ready = nullptr;
    ready();
}

void SaveSync::requestWriteBack() {
    if (!m_persistent) return;
    m_dirty = true;
    pump();
}

void SaveSync::pump() {
    if (!m_dirty || m_writing || m_waitingToRetry) return;
    // Cleared before the write begins: a change made while it runs sets the flag again, and
    // finished() then starts one more write, however many requests came in.
    m_dirty = false;
    m_writing = true;
    qm_save_write_back();
}

void SaveSync::finished(bool ok, const std::string& error) {
    m_writing = false;
    if (ok) {
        if (m_failures > 0) engine::log::write("SaveSync: the save is written back after %d failed tries", m_failures);
        m_failures = 0;
    } else {
        // What failed is still to write: it goes again after a pause, with whatever changed since.
        ++m_failures;
        m_dirty = true;
        m_waitingToRetry = true;
        engine::log::write("SaveSync: writing the save back failed (%s); trying again", error.c_str());
        // A timer, not the frames: the loop is stopped while the page is hidden.
        qm_save_retry_later(kRetryDelayMs);
        return;
    }
    pump();
}

void SaveSync::retry() {
    // Must come before pump(), which refuses to write while a retry is pending.
    m_waitingToRetry = false;
    pump();
}

extern "C" {
// The scripts above call these by name, so they need C linkage, and the keep-alive mark stops the
// linker from dropping them.
EMSCRIPTEN_KEEPALIVE void qm_save_loaded(int ok, const char* error) { SaveSync::instance().loaded(ok != 0, error); }
EMSCRIPTEN_KEEPALIVE void qm_save_retry() { SaveSync::instance().retry(); }
EMSCRIPTEN_KEEPALIVE void qm_save_finished(int ok, const char* error) {
    SaveSync::instance().finished(ok != 0, error);
}
}
