#pragma once
// Shared set-up of the engine fuzz targets: a quiet log, a scratch asset folder (searched for
// every file the engine opens) and a helper that writes one input there.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "../FuzzFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

inline const std::string& engineFuzzFolder() {
    static const std::string folder = [] {
        engine::log::setEcho(false);
        std::string made = makeFuzzFolder();
        engine::Files::instance().setSearchPaths({made});
        engine::Files::instance().setWritableFolder(made);
        return made;
    }();
    return folder;
}

// Writes the input as `name` inside the scratch folder; returns the name to open it by.
inline std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(engineFuzzFolder() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}
