#pragma once
// Counts the asset files the game asked for and did not find, and those it found but could not
// use (unreadable, not a picture, a table that does not parse), from the engine's log lines, so
// the host can say at exit that something was wrong instead of leaving it in the log.
#include <map>
#include <mutex>
#include <string>

class MissingAssets {
public:
    enum class Fault { None, Missing, Broken };

    MissingAssets();
    ~MissingAssets();
    MissingAssets(const MissingAssets&) = delete;
    MissingAssets& operator=(const MissingAssets&) = delete;

    // Each file once, however often it was asked for; a missing file is not broken as well.
    size_t count() const;
    size_t brokenCount() const;
    // The first file that was missing or broken; empty when none was.
    std::string first() const;
    // The name of a missing or broken file in one log line, or empty (and None) when the line
    // reports none.
    static std::string fileNamedIn(const std::string& line, Fault* fault = nullptr);
    // The line for stderr at exit; empty when nothing was wrong.
    std::string exitLine(const std::string& logFile) const;

private:
    int m_listener = -1;
    mutable std::mutex m_mutex;  // the texture worker logs too
    std::map<std::string, Fault> m_files;
    std::string m_first;
};
