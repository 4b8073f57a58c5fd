/*
 * Writes a session as the text lines ReplayReader takes back. open puts down the version and
 * header, step and event add lines while the game runs, and end closes the file. The reader
 * refuses a frame number lower than the one before, so callers must record in frame order.
 */
#include "ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/Files.h"

namespace {

using Kind = engine::WindowInput::Kind;

// Nine significant digits give every float back exactly.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, so that a byte from 0x80 up shifts to an index from 8 to 15 and not to a negative
    // one.
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

bool isTouch(Kind kind) { return kind == Kind::TouchBegan || kind == Kind::TouchMoved || kind == Kind::TouchEnded; }

}  // namespace

// Closes a recording that never reached end. It has no end line, and the reader accepts it that
// way.
ReplayWriter::~ReplayWriter() {
    if (m_file) std::fclose(m_file);
}

bool ReplayWriter::open(const std::string& path, const Replay& start, std::string& error) {
    std::string why;
    m_file = engine::openRegularFileForWriting(path, false, why);
    if (!m_file) {
        error = "cannot write the replay " + path + ": " + why;
        return false;
    }
    // This line has to be first, as the reader checks it before anything else.
    line(std::string(Replay::kMagic) + " " + std::to_string(Replay::kVersion));
    line("seed " + std::to_string(start.seed));
    line("clock " + std::to_string(start.clock));
    line("window " + std::to_string(start.width) + " " + std::to_string(start.height));
    line(start.hasProfile ? "profile " + hexOf(start.profile) : std::string("profile none"));
    return true;
}

void ReplayWriter::step(long frame, float seconds) { line(std::to_string(frame) + " step " + number(seconds)); }

void ReplayWriter::event(const ReplayEvent& event) { line(eventLine(event)); }

void ReplayWriter::end(long frames) {
    line("end " + std::to_string(frames));
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

// Frame and kind, then what the kind needs: "41 down 0 120.5 64" for a touch, "41 key-down fire"
// for a key, and nothing more for background and foreground.
std::string ReplayWriter::eventLine(const ReplayEvent& event) {
    const engine::WindowInput& input = event.input;
    std::string text = std::to_string(event.frame) + " " + Replay::wordFor(input.kind);
    if (isTouch(input.kind))
        text += " " + std::to_string(input.touchId) + " " + number(input.point.x) + " " + number(input.point.y);
    else if (input.kind == Kind::KeyPressed || input.kind == Kind::KeyReleased)
        text += std::string(" ") + Replay::wordFor(input.key);
    return text;
}

void ReplayWriter::line(const std::string& text) {
    // Before open, after a failed open and after end there is no file, and calls to record do
    // nothing.
    if (!m_file) return;
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    // Flushed line by line: a crash keeps everything up to the moment before it.
    std::fflush(m_file);
}
