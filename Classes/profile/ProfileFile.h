#pragma once
// Raw byte I/O of the save file and its XOR scramble. Knows nothing of the fields.
#include <cstddef>
#include <cstdint>
#include <string>

class ProfileFile {
public:
    static constexpr const char* kFileName = "pic1.png";
    // Beside the save: the advisory lock of the running game.
    static constexpr const char* kLockName = "pic1.png.lock";

    // XORs each byte j with key byte (j mod 20). Its own inverse.
    static void scramble(uint8_t* bytes, size_t count);

    enum class ReadStatus { Read, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        size_t bytesRead = 0;  // how much of the buffer was overwritten
        size_t fileSize = 0;
        std::string error;  // why a file that is there could not be read
    };
    // Reads at most `capacity` bytes from the start of the file over `buffer`; the bytes past the
    // end of a shorter file are left as they were. Only a regular file is read: a folder, fifo,
    // device or a link to nothing is Failed (never waited on), so nobody saves over it.
    static ReadResult readPrefix(const std::string& path, uint8_t* buffer, size_t capacity);

    // Replaces the file with these bytes so that a crash at any moment leaves either the old or the
    // new file whole: a temporary file in the same folder is written, synced and renamed over it,
    // then the folder is synced. False (and a log line, and the errno in `error`) on failure; the
    // old file is untouched then.
    static bool writeAtomically(const std::string& path, const uint8_t* bytes, size_t count, int* error = nullptr);

    // Deletes temporary files left by a write that was killed before its rename.
    static void removeLeftovers(const std::string& path);
};
