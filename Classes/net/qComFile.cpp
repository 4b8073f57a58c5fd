/*
 * Reads, writes, measures and removes whole files with the C stdio functions. Each function first
 * joins the name to the writable folder and refuses a null or empty name. A file that gets opened
 * is closed again before the call returns, on the failure paths too.
 */
#include "net/qComFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

bool pathFor(const char* name, std::string& path) {
    if (!name || !*name) return false;
    // Nothing is put between the two parts, so the folder string has to end with its separator.
    path = engine::Files::instance().writableFolder() + name;
    return true;
}

long sizeOf(FILE* file) {
    // Measures by seeking to the end, then rewinds so that the caller's fread starts at the first
    // byte. A negative result means failure.
    if (fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = ftell(file);
    rewind(file);
    return size;
}

}  // namespace

bool COM_saveToFile(const char* name, const void* data, uint32_t length) {
    std::string path;
    if (!pathFor(name, path)) return false;
    FILE* file = fopen(path.c_str(), "wb+");
    if (!file) {
        engine::log::write("fwrite file [%s] failed!", name);
        return false;
    }
    // Length 0 skips fwrite, so data may be null then; the result is an empty file.
    const size_t written = length ? fwrite(data, 1, length, file) : 0;
    // Buffered bytes may reach the disk only in fclose, so a full disk can first show up here.
    const bool closed = fclose(file) == 0;
    if (written != length || !closed) {
        engine::log::write("fwrite file [%s] failed!", name);
        return false;
    }
    return true;
}

uint32_t COM_getFileSize(const char* name) {
    std::string path;
    if (!pathFor(name, path)) return 0;
    FILE* file = fopen(path.c_str(), "rb+");
    if (!file) return 0;
    const long size = sizeOf(file);
    fclose(file);
    // 0 stands for an empty file as well as for one that is missing or cannot be opened.
    return size > 0 ? uint32_t(size) : 0;
}

char* COM_readFile(const char* name, const char* mode, uint32_t* size) {
    std::string path;
    if (!mode || !pathFor(name, path)) return nullptr;
    FILE* file = fopen(path.c_str(), mode);
    if (!file) return nullptr;
    const long length = sizeOf(file);
    if (length < 0) {
        fclose(file);
        return nullptr;
    }
    // One byte more for the terminator: a 10-byte file takes 11, and an empty file still yields a
    // block, not null.
    char* block = static_cast<char*>(malloc(size_t(length) + 1));
    if (!block) {
        fclose(file);
        return nullptr;
    }
    const size_t got = fread(block, 1, size_t(length), file);
    fclose(file);
    // A short read is logged but not refused; the terminator and the reported size follow what
    // really arrived.
    if (got != size_t(length)) engine::log::write("fread file [%s] failed!", name);
    block[got] = 0;
    if (size) *size = uint32_t(got);
    return block;
}

bool COM_readFileToBuffer(char* buffer, uint32_t capacity, const char* name, const char* mode, uint32_t* size) {
    std::string path;
    if (!buffer || !mode || !pathFor(name, path)) return false;
    FILE* file = fopen(path.c_str(), mode);
    if (!file) return false;
    const long length = sizeOf(file);
    // Compared in 64 bits, so a huge length is not cut down to one that seems to fit. A file of
    // exactly capacity bytes is accepted, and no terminator is added.
    if (length < 0 || uint64_t(length) > capacity) {
        fclose(file);
        return false;
    }
    const size_t got = fread(buffer, 1, size_t(length), file);
    fclose(file);
    if (got != size_t(length)) engine::log::write("fread file [%s] failed!", name);
    if (size) *size = uint32_t(got);
    return true;
}

bool COM_removeFile(const char* name) {
    std::string path;
    return pathFor(name, path) && remove(path.c_str()) == 0;
}
