#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the object goes. Empty path (and a failing valid()) when none could be made.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "quillmoor-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    // Without a trailing '/'.
    const std::string& path() const { return m_path; }
    // The folder with a trailing '/', the way the engine's writable folder is given.
    std::string folder() const { return m_path + "/"; }
    std::string file(const std::string& relative) const { return (std::filesystem::path(m_path) / relative).string(); }

    // Writes a file below the folder, making the folders on the way.
    void write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path target = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
    }

private:
    std::string m_path;
};
