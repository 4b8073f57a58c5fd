/*
 * Creates a uniquely named directory, writes test files beneath it, and deletes the whole tree on
 * destruction.
 */
#pragma once
// A scratch folder for one test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/quillmoor-shell-XXXXXX";
        // mkdtemp fills in the X's in place; on failure the path stays empty and the destructor
        // removes nothing.
        if (mkdtemp(name)) m_path = name;
    }
    ~TempFolder() {
        // Passing an error_code keeps a failed removal from throwing.
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }

    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::string m_path;
};
