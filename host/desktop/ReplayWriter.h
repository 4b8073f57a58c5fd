#pragma once
// Writes a replay as the session runs, one line at a time and flushed, so a crash leaves every line
// written before it.
#include <cstdio>
#include <string>

#include "Replay.h"

class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates the file and writes the header (everything but steps, events and the end).
    bool open(const std::string& path, const Replay& start, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    void step(long frame, float seconds);
    void event(const ReplayEvent& event);
    // The last line; the file is closed after it.
    void end(long frames);

    // The line of one event, as the reader reads it.
    static std::string eventLine(const ReplayEvent& event);

private:
    void line(const std::string& text);

    FILE* m_file = nullptr;
};
