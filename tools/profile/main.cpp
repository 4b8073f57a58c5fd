// quillmoor-profile: prints a save file as named fields and changes them, for support and tests.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ProfileFields.h"
#include "engine/platform/WallClock.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileLock.h"
#include "profile/ProfileRecord.h"

namespace {

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: quillmoor-profile dump FILE\n"
                 "       quillmoor-profile set FILE FIELD VALUE [FIELD VALUE ...]\n"
                 "\n"
                 "FILE is a save file (\"pic1.png\" in the game's data folder). dump prints every field;\n"
                 "set changes the given fields and writes the file back whole (a crash leaves the old\n"
                 "file). set on a missing file starts from a new player's profile.\n"
                 "\n"
                 "Fields:\n%s",
                 profile_fields::help().c_str());
}

// The lock a running game holds on the folder of the save file.
std::string lockPathFor(const std::string& path) {
    return (std::filesystem::path(path).parent_path() / ProfileFile::kLockName).string();
}

// Reads the file over a new player's record, as the game does. False if it cannot be read.
// `folderLock` is the folder's lock, held or not; only its holder sweeps.
bool readProfile(const std::string& path, const ProfileLock::State folderLock, ProfileRecord& record, bool& missing,
                 std::string& error) {
    // What an interrupted save left beside the file goes, as the game clears it at launch; while a
    // game runs there, that may be its save mid-write.
    if (folderLock != ProfileLock::State::Busy) ProfileFile::removeLeftovers(path);
    srand48(static_cast<long>(engine::WallClock::now()));
    record = ProfileRecord::makeNew(engine::WallClock::now());
    uint8_t bytes[ProfileRecord::kBytes];
    std::memcpy(bytes, &record, sizeof bytes);
    ProfileFile::scramble(bytes, sizeof bytes);
    ProfileFile::ReadResult result = ProfileFile::readPrefix(path, bytes, sizeof bytes);
    missing = result.status == ProfileFile::ReadStatus::Missing;
    error = missing ? "no such file" : result.error;
    if (result.status != ProfileFile::ReadStatus::Read) return false;
    if (result.fileSize != sizeof bytes) {
        std::fprintf(stderr, "note: %s has %zu bytes instead of %zu; fields past byte %zu show defaults\n",
                     path.c_str(), result.fileSize, sizeof bytes, result.bytesRead);
    }
    ProfileFile::scramble(bytes, sizeof bytes);
    std::memcpy(&record, bytes, sizeof bytes);
    return true;
}

int dumpCommand(const std::string& path) {
    ProfileLock lock;
    const ProfileLock::State folderLock = lock.acquire(lockPathFor(path));
    ProfileRecord record;
    bool missing = false;
    std::string error;
    if (!readProfile(path, folderLock, record, missing, error)) {
        std::fprintf(stderr, "quillmoor-profile: cannot read %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    for (const std::string& line : profile_fields::dump(record)) std::printf("%s\n", line.c_str());
    return 0;
}

int setCommand(const std::string& path, int pairCount, char** pairs) {
    // A running game would write its own record over the change at its next save.
    ProfileLock lock;
    const ProfileLock::State folderLock = lock.acquire(lockPathFor(path));
    if (folderLock == ProfileLock::State::Busy) {
        std::fprintf(stderr, "quillmoor-profile: %s is in use by a running game; quit it first\n",
                     std::filesystem::path(path).parent_path().c_str());
        return 1;
    }
    ProfileRecord record;
    bool missing = false;
    std::string error;
    if (!readProfile(path, folderLock, record, missing, error)) {
        if (!missing) {
            // A save that is there is never replaced by one made from nothing.
            std::fprintf(stderr, "quillmoor-profile: cannot read %s: %s; it is left as it is\n", path.c_str(),
                         error.c_str());
            return 1;
        }
        std::fprintf(stderr, "note: %s does not exist; starting from a new profile\n", path.c_str());
    }
    for (int i = 0; i < pairCount; ++i) {
        std::string error;
        if (!profile_fields::set(record, pairs[2 * i], pairs[2 * i + 1], error)) {
            std::fprintf(stderr, "quillmoor-profile: %s: %s\n", pairs[2 * i], error.c_str());
            return 1;
        }
    }
    uint8_t bytes[ProfileRecord::kBytes];
    std::memcpy(bytes, &record, sizeof bytes);
    ProfileFile::scramble(bytes, sizeof bytes);
    if (!ProfileFile::writeAtomically(path, bytes, sizeof bytes)) {
        std::fprintf(stderr, "quillmoor-profile: cannot write %s\n", path.c_str());
        return 1;
    }
    for (int i = 0; i < pairCount; ++i) {
        std::string line;
        profile_fields::describe(record, pairs[2 * i], line);
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit fails the write (and says so) instead of killing the tool mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return 0;
    }
    if (command == "dump" && argc == 3) return dumpCommand(argv[2]);
    if (command == "set" && argc >= 5 && (argc - 3) % 2 == 0) return setCommand(argv[2], (argc - 3) / 2, argv + 3);
    printUsage(stderr);
    return 2;
}
