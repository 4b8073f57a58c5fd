#pragma once
// A scratch folder for the files a fuzz target writes, in memory when the machine offers it.
// It is removed when the fuzzer exits.
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string makeFuzzFolder() {
    static std::string folder;
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(base) + "/qm-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) continue;
        folder = pattern;
        atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return folder + "/";
    }
    abort();
}
