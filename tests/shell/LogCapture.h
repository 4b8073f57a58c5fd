/*
 * Registers a listener with the engine's log on construction, keeps each line it receives, and
 * unregisters on destruction.
 */
#pragma once
// Collects the log lines written while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

class LogCapture {
public:
    LogCapture() : m_id(engine::log::addListener([this](const std::string& line) { m_lines.push_back(line); })) {}
    ~LogCapture() { engine::log::removeListener(m_id); }
    // The listener captures this, and a copy would remove the same id twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& line) const {
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }

private:
    std::vector<std::string> m_lines;
    int m_id;
};
