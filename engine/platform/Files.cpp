/*
 * Finds files by name and opens them by path, accepting regular files only. Both free functions
 * open without blocking and then fstat the open descriptor, so the kind and size they check belong
 * to the very file they use. Files adds lookup on top: readText calls readBytes, which resolves
 * the name with fullPathFor and hands the result to readRegularFile.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a fifo";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    return "it is not a regular file";
}

}  // namespace

bool readRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string& error) {
    // O_NONBLOCK matters before the kind is known: a plain open of a fifo would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (!ok) error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) error = kindOf(info.st_mode), ok = false;
    else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        error = "it has " + std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes), ok = false;
    if (ok) {
        out.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        // A read may return fewer bytes than asked, say 4 and then 6 of 10, so it repeats. The
        // size from fstat bounds it: a file that grows meanwhile cannot pass the cap, and one that
        // shrinks is trimmed below.
        while (got < out.size()) {
            const ssize_t n = read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
    }
    close(fd);
    if (!ok) out.clear();
    return ok;
}

FILE* openRegularFileForWriting(const std::string& path, bool append, std::string& error) {
    // Non-blocking open: a fifo without a reader fails at once instead of holding the game.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (append ? O_APPEND : 0);
    const int fd = open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = errno == ENXIO ? "it is a fifo" : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    const bool stated = fstat(fd, &info) == 0;
    // A fifo that has a reader opens without error, so the kind still needs checking here.
    if (!stated || !S_ISREG(info.st_mode)) {
        // The reason is taken before close, which may change errno.
        error = stated ? kindOf(info.st_mode) : std::strerror(errno);
        close(fd);
        return nullptr;
    }
    // Emptied only now that it is known to be a regular file; then writes may block as usual.
    if ((!append && ftruncate(fd, 0) != 0) || fcntl(fd, F_SETFL, append ? O_APPEND : 0) != 0) {
        error = std::strerror(errno);
        close(fd);
        return nullptr;
    }
    // On success the FILE owns the descriptor and fclose closes it; on failure it is still ours to
    // close.
    FILE* file = fdopen(fd, append ? "a" : "w");
    if (!file) {
        error = std::strerror(errno);
        close(fd);
    }
    return file;
}

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setSearchPaths(std::vector<std::string> folders) { m_searchPaths = std::move(folders); }

void Files::addSearchPath(const std::string& folder) { m_searchPaths.push_back(folder); }

// The first folder holding a regular file of that name wins. With the error_code form, a path that
// cannot be examined counts as not found instead of throwing.
std::string Files::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code error;
    if (name.front() == '/') return fs::is_regular_file(name, error) ? name : std::string();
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
    std::string error;
    // The cap is inclusive: 67108864 bytes are read, one more is refused.
    if (!readRegularFile(path, kMaxAssetBytes, out, error)) {
        log::write("Files: cannot read \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The bytes are copied unchanged, and `out` keeps its old text on failure.
bool Files::readText(const std::string& name, std::string& out) const {
    std::vector<uint8_t> bytes;
    if (!readBytes(name, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// A folder that was set wins, then XDG_DATA_HOME, then HOME: /home/me gives
// /home/me/.local/share/quillmoor/.
std::string Files::writableFolder() const {
    std::string folder = m_writable;
    if (folder.empty()) {
        const char* dataHome = getenv("XDG_DATA_HOME");
        const char* home = getenv("HOME");
        if (dataHome && *dataHome) folder = std::string(dataHome) + "/quillmoor";
        else if (home && *home) folder = std::string(home) + "/.local/share/quillmoor";
        else folder = "./quillmoor-data";
    }
    std::error_code error;
    // A failure here does not throw, and the path is returned either way.
    fs::create_directories(folder, error);
    if (folder.back() != '/') folder += '/';
    return folder;
}

// An empty folder brings back the choice by environment.
void Files::setWritableFolder(const std::string& folder) { m_writable = folder; }

}  // namespace engine
