#pragma once
// A scratch asset folder that the engine's file lookup searches first, for one test.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "data/XMLCodeWord.h"
#include "engine/platform/Files.h"

class ScratchAssets {
public:
    ScratchAssets() : m_folder("quillmoor-data") {
        m_savedPaths = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({m_folder.path()});
    }
    ~ScratchAssets() { engine::Files::instance().setSearchPaths(m_savedPaths); }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::string& path() const { return m_folder.path(); }

    void writePlain(const std::string& relative, const std::string& content) const {
        m_folder.write(relative, content);
    }
    // Stored the way the game ships its tables.
    void writeScrambled(const std::string& relative, std::string content) const {
        applyXMLCodeWord(reinterpret_cast<uint8_t*>(content.data()), content.size());
        writePlain(relative, content);
    }

private:
    TempFolder m_folder;
    std::vector<std::string> m_savedPaths;
};
