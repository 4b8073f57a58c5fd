#pragma once
// A scratch asset folder that the engine's file lookup searches first, for one test.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/XMLCodeWord.h"
#include "engine/platform/Files.h"

class ScratchAssets {
public:
    ScratchAssets() {
        char name[] = "/tmp/quillmoor-data-XXXXXX";
        if (mkdtemp(name)) m_path = name;
        m_savedPaths = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({m_path});
    }
    ~ScratchAssets() {
        engine::Files::instance().setSearchPaths(m_savedPaths);
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::string& path() const { return m_path; }

    void writePlain(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // Stored the way the game ships its tables.
    void writeScrambled(const std::string& relative, std::string content) const {
        applyXMLCodeWord(reinterpret_cast<uint8_t*>(content.data()), content.size());
        writePlain(relative, content);
    }

private:
    std::string m_path;
    std::vector<std::string> m_savedPaths;
};
