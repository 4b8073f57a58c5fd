#pragma once
// Asset lookup and the writable folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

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
    // Whole-file reads; false (and a log line) when the file cannot be read.
    bool readBytes(const std::string& name, std::vector<uint8_t>& out) const;
    bool readText(const std::string& name, std::string& out) const;

    // Per-user folder for the save file, with a trailing '/'. Created on first use.
    std::string writableFolder() const;
    void setWritableFolder(const std::string& folder);

    // Whoever replaced a file in the writable folder says so here; a host whose storage needs a
    // flush of its own after a write (the browser's) listens.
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
