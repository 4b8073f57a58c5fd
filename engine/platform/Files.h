#pragma once
// Asset lookup and the writable folder.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Reads a whole regular file of at most `maxBytes`. A folder, fifo, device, a file that cannot be
// read or one above the cap is refused at once (never waited on), with the reason in `error`.
bool readRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string& error);
// Opens a regular file for writing (created if missing; emptied, or appended to), without
// waiting on a fifo or writing into a device; null with the reason in `error` otherwise.
FILE* openRegularFileForWriting(const std::string& path, bool append, std::string& error);

class Files {
public:
    static Files& instance();

    // Folders searched, in order, for relative asset names.
    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(const std::string& folder);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // Absolute names pass through; relative ones are looked up in the search paths.
    // Empty when the file is nowhere.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
    // Whole-file reads; false (and a log line) when the file cannot be read. No asset is near the
    // cap: a file above it is taken as broken rather than read whole into memory.
    static constexpr size_t kMaxAssetBytes = 64u << 20;
    bool readBytes(const std::string& name, std::vector<uint8_t>& out) const;
    bool readText(const std::string& name, std::string& out) const;

    // Per-user folder for the save file, with a trailing '/'. Created on first use.
    std::string writableFolder() const;
    void setWritableFolder(const std::string& folder);

    // Whoever replaced a file in the writable folder says so here, on the thread that wrote it; a
    // host whose storage needs a flush of its own after a write (the browser's) listens. Set the
    // listener before anything saves.
    using WriteListener = std::function<void(const std::string& path)>;
    void setWriteListener(WriteListener listener) { m_writeListener = std::move(listener); }
    void noteWritten(const std::string& path) const {
        if (m_writeListener) m_writeListener(path);
    }

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writable;
    WriteListener m_writeListener;
};

}  // namespace engine
