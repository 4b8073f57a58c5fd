/*
 * Finds and reads files through an ordered list of search folders, and picks the folder for files
 * the program writes. Both read methods resolve the name through fullPathFor, and readText copies
 * what readBytes returns. An empty path means not found.
 */
#include "engine/platform/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setSearchPaths(std::vector<std::string> folders) { m_searchPaths = std::move(folders); }

void Files::addSearchPath(const std::string& folder) { m_searchPaths.push_back(folder); }

std::string Files::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code error;
    // Absolute names bypass the search folders.
    if (name.front() == '/') return fs::is_regular_file(name, error) ? name : std::string();
    // The first folder holding a regular file wins: with folders "a" and "b" both containing
    // x.png, the result is a/x.png.
    for (const std::string& folder : m_searchPaths) {
        fs::path candidate = fs::path(folder) / name;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

bool Files::readBytes(const std::string& name, std::vector<uint8_t>& out) const {
    std::string path = fullPathFor(name);
    if (path.empty()) {
        log::write("Files: cannot find \"%s\"", name.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::write("Files: cannot open \"%s\"", path.c_str());
        return false;
    }
    // Reached only once the file is open, so a missing or unopenable file leaves the caller's
    // buffer as it was.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Files::readText(const std::string& name, std::string& out) const {
    std::vector<uint8_t> bytes;
    if (!readBytes(name, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string Files::writableFolder() const {
    // A folder set by setWritableFolder takes precedence over the environment.
    std::string folder = m_writable;
    if (folder.empty()) {
        const char* dataHome = getenv("XDG_DATA_HOME");
        const char* home = getenv("HOME");
        if (dataHome && *dataHome) folder = std::string(dataHome) + "/quillmoor";
        else if (home && *home) folder = std::string(home) + "/.local/share/quillmoor";
        else folder = "./quillmoor-data";
    }
    std::error_code error;
    // With an error code a failed creation does not throw; the path is returned either way.
    fs::create_directories(folder, error);
    if (folder.back() != '/') folder += '/';
    return folder;
}

void Files::setWritableFolder(const std::string& folder) { m_writable = folder; }

}  // namespace engine
