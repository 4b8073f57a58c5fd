#pragma once
// Counts the asset files the game asked for and did not find, from the engine's log lines, so
// the host can say at exit that something was missing instead of leaving it in the log.
#include <mutex>
#include <set>
#include <string>

class MissingAssets {
public:
    MissingAssets();
    ~MissingAssets();
    MissingAssets(const MissingAssets&) = delete;
    MissingAssets& operator=(const MissingAssets&) = delete;

    // Each file once, however often it was asked for.
    size_t count() const;
    // The name of a missing file in one log line, or empty when the line reports none.
    static std::string fileNamedIn(const std::string& line);

private:
    int m_listener = -1;
    mutable std::mutex m_mutex;  // the texture worker logs too
    std::set<std::string> m_files;
};
