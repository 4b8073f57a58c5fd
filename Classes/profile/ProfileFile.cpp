/*
 * Reads and replaces the save as raw bytes. Neither readPrefix nor writeAtomically applies
 * scramble, so the caller runs it after a read and before a write. Writing goes through a
 * temporary file beside the target, and removeLeftovers recognises such files by the same
 * kTempSuffix, so the naming must stay common to both.
 */
#include "profile/ProfileFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

// Part of the file format: a save scrambled with other bytes, or with a key of another length, no
// longer reads back.
constexpr uint8_t kKey[20] = {0x5A, 0xC3, 0x17, 0x8E, 0x29, 0xB4, 0x61, 0xF0, 0x3D, 0x96,
                              0x4B, 0xE2, 0x7F, 0x08, 0xA5, 0xD9, 0x13, 0x6C, 0xBE, 0x47};

// Temporary files are named "<file>.tmp" plus six characters chosen by mkstemp.
constexpr const char* kTempSuffix = ".tmpXXXXXX";

struct SplitPath {
    std::string folder;  // with trailing '/', or "./"
    std::string name;
};

// "save/pic1.png" splits into "save/" and "pic1.png"; a bare "pic1.png" gets "./", so the folder
// can always be opened and prefixed to a name.
SplitPath splitPath(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A rename changes the folder's entry, which syncing the file itself does not put on disk.
bool syncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

// The key restarts at bytes[0], so the buffer must begin at the start of the file; byte 20 meets
// kKey[0] again.
void ProfileFile::scramble(uint8_t* bytes, size_t count) {
    for (size_t j = 0; j < count; ++j) bytes[j] ^= kKey[j % sizeof kKey];
}

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a fifo, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

}  // namespace

ProfileFile::ReadResult ProfileFile::readPrefix(const std::string& path, uint8_t* buffer,
                                                size_t capacity) {
    ReadResult result;
    // Non-blocking: a fifo in the save's place must not hold the game in open().
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        struct stat link;
        // open reports ENOENT both for no file and for a link whose target is gone. lstat looks at
        // the link itself, so only a path with nothing there counts as Missing.
        if (errno == ENOENT && lstat(path.c_str(), &link) != 0) {
            result.status = ReadStatus::Missing;
            return result;
        }
        result.error = errno == ENOENT ? "a link to nothing" : strerror(errno);
        engine::log::write("profile: cannot open \"%s\": %s", path.c_str(), result.error.c_str());
        return result;
    }
    struct stat info;
    // Asks the open descriptor, not the path, so the file checked is the file read. A folder opens
    // read-only without error and is caught here.
    const bool stated = fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        result.error = stated ? kindOf(info.st_mode) : strerror(errno);
        engine::log::write("profile: cannot read \"%s\": %s", path.c_str(), result.error.c_str());
        close(fd);
        return result;
    }
    // May exceed bytesRead: a 1000-byte file read with capacity 892 gives 1000 and 892, which lets
    // the caller notice extra bytes.
    result.fileSize = static_cast<size_t>(info.st_size);
    // Read into a scratch copy so that a failed read leaves the caller's buffer as it was.
    std::vector<uint8_t> scratch(capacity);
    size_t got = 0;
    // read may return fewer bytes than asked or be interrupted by a signal, so it is repeated
    // until the buffer is full or the file ends.
    while (got < capacity) {
        ssize_t n = read(fd, scratch.data() + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = strerror(errno);
            engine::log::write("profile: cannot read \"%s\": %s", path.c_str(), result.error.c_str());
            close(fd);
            return result;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    std::memcpy(buffer, scratch.data(), got);
    result.status = ReadStatus::Read;
    result.bytesRead = got;
    return result;
}

bool ProfileFile::writeAtomically(const std::string& path, const uint8_t* bytes, size_t count, int* error) {
    int ignored = 0;
    int& failure = error ? *error : ignored;
    // Same folder means same file system, without which rename could not replace the target in one
    // step.
    std::string tempPath = path + kTempSuffix;
    // mkstemp writes the chosen characters into tempPath, so from here on it holds the real name.
    int fd = mkstemp(tempPath.data());
    if (fd < 0) {
        failure = errno;
        engine::log::write("profile: cannot create a file beside \"%s\": %s", path.c_str(),
                           strerror(failure));
        return false;
    }
    // From here fclose also closes fd; only when fdopen fails must it be closed by hand.
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        failure = errno;
        engine::log::write("profile: cannot open \"%s\": %s", tempPath.c_str(), strerror(failure));
        close(fd);
        unlink(tempPath.c_str());
        return false;
    }
    // The order matters: fflush hands the buffered bytes to the system, and only then can fsync
    // put them on disk. Both come before the rename, so the new name never points at unwritten
    // data.
    bool written = fwrite(bytes, 1, count, file) == count && fflush(file) == 0 &&
                   fsync(fileno(file)) == 0;
    // Saved now because fclose may overwrite errno; the later value is used only when the closing
    // itself failed.
    int writeError = errno;
    bool closed = fclose(file) == 0;
    if (!written || !closed) {
        failure = written ? errno : writeError;
        engine::log::write("profile: cannot write \"%s\": %s", tempPath.c_str(), strerror(failure));
        unlink(tempPath.c_str());
        return false;
    }
    if (rename(tempPath.c_str(), path.c_str()) != 0) {
        failure = errno;
        engine::log::write("profile: cannot replace \"%s\": %s", path.c_str(), strerror(failure));
        unlink(tempPath.c_str());
        return false;
    }
    // The new file is whole either way; only its survival of a power cut depends on the folder.
    if (!syncFolder(splitPath(path).folder)) {
        engine::log::write("profile: cannot sync the folder of \"%s\": %s", path.c_str(),
                           strerror(errno));
    }
    engine::Files::instance().noteWritten(path);
    return true;
}

void ProfileFile::removeLeftovers(const std::string& path) {
    SplitPath split = splitPath(path);
    std::string prefix = split.name + ".tmp";
    size_t tempLength = split.name.size() + std::strlen(kTempSuffix);
    DIR* folder = opendir(split.folder.c_str());
    if (!folder) return;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        // For "pic1.png" a match has 8 + 10 = 18 characters and starts with "pic1.png.tmp", so the
        // save and its ".lock" file are passed over. The temporary file of a save in progress
        // matches too, so none may be running.
        if (name.size() != tempLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string leftover = split.folder + name;
        if (unlink(leftover.c_str()) == 0) {
            engine::log::write("profile: removed \"%s\" left by an unfinished save", leftover.c_str());
        }
    }
    closedir(folder);
}
