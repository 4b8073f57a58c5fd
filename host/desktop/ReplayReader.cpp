/*
 * Turns the text of a replay into a Replay, or refuses it with a reason. The text is cut into
 * lines and the lines into words; the version line must come first, then the four header lines in
 * any order, then steps and input in frame order, and at most one end line. A Parser carries the
 * state from line to line and fills the caller's Replay as it goes, so after a refusal that object
 * may be half filled and must not be played.
 */
#include "ReplayReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/Files.h"

namespace {

using Kind = engine::WindowInput::Kind;

constexpr long kMaxFrame = 1000000000;  // some 190 days at 60 frames a second
constexpr long kMaxTouchId = 1000000;
constexpr int kMaxWindowSide = 16384;
constexpr float kMaxStepSeconds = 60;
// How much of a bad word an error message quotes.
constexpr size_t kMaxQuoted = 40;

// A word from the file as an error message may show it: control and non-ASCII bytes escaped, so
// nothing in a replay reaches the terminal as a command, and long words cut short.
std::string quoted(std::string_view word) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    for (size_t i = 0; i < word.size() && i < kMaxQuoted; ++i) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up, which would spoil
        // both the comparison and the index into kHex. An escape byte comes out as \x1b.
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\') {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        } else {
            text += static_cast<char>(byte);
        }
    }
    if (word.size() > kMaxQuoted) text += "...";
    return text + "\"";
}

// The words are views into the caller's text and live only as long as it does. A run of blanks
// separates like a single one, and a blank line gives no words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Accepts a number only if strtoll stops at the end of the word, so "12x" is refused. `value` may
// be overwritten even when the result is false.
bool wholeNumber(std::string_view word, long long low, long long high, long long& value) {
    // An empty word has to go here, since strtoll would read it as 0 without an error. Twenty
    // characters hold the longest long long with its sign.
    if (word.empty() || word.size() > 20) return false;
    const std::string text(word);
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool finiteFloat(std::string_view word, float& value) {
    if (word.empty() || word.size() > 40) return false;
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    // strtof also takes words such as "inf" and "nan" and reports no error for them; isfinite
    // turns those away.
    value = std::strtof(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make one byte, the high half first: "4a" gives 4 << 4 | 10, which is 74. The length
// is checked before anything is decoded, so an oversized profile costs no memory here.
bool bytesOf(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0 || hex.size() > 2 * Replay::kMaxProfileBytes) return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

// The state kept between lines: which header lines were seen, the last frame number and the line
// being read. It refers to the caller's Replay and error string, which must outlive it.
class Parser {
public:
    Parser(Replay& out, std::string& error) : m_out(out), m_error(error) {}

    // Takes one header line. Values are stored before `ok` is looked at, which relies on parse
    // giving up at the first false. `words` must not be empty.
    bool header(const std::vector<std::string_view>& words) {
        long long a = 0, b = 0;
        const std::string_view key = words[0];
        bool* seen = nullptr;
        bool ok = false;
        if (key == "seed") {
            seen = &m_seed;
            ok = words.size() == 2 && wholeNumber(words[1], 0, 0x7fffffffffffffffLL, a);
            m_out.seed = static_cast<long>(a);
        } else if (key == "clock") {
            seen = &m_clock;
            ok = words.size() == 2 && wholeNumber(words[1], 0, Replay::kLatestClock, a);
            m_out.clock = a;
        } else if (key == "window") {
            seen = &m_window;
            ok = words.size() == 3 && wholeNumber(words[1], 1, kMaxWindowSide, a) &&
                 wholeNumber(words[2], 1, kMaxWindowSide, b);
            m_out.width = static_cast<int>(a);
            m_out.height = static_cast<int>(b);
        } else if (key == "profile") {
            seen = &m_profile;
            // "none" can't be mistaken for profile bytes, as n and o are not hex digits.
            m_out.hasProfile = words.size() == 2 && words[1] != "none";
            ok = words.size() == 2 && (!m_out.hasProfile || bytesOf(words[1], m_out.profile));
        } else if (!key.empty() && key.front() >= '0' && key.front() <= '9') {
            // A leading digit marks a step or input line that arrived before all four header lines
            // were read.
            return fail("the seed, clock, window and profile lines come before the input");
        } else {
            return fail("unknown line " + quoted(key));
        }
        // `seen` is set by now: the branches that leave it null have returned.
        if (*seen) return fail(std::string(key) + " is given twice");
        *seen = true;
        return ok || fail("bad " + std::string(key) + " line");
    }

    // Takes one line after the header. Each form has an exact word count, so extra words are
    // refused, and a step or event is stored only once its whole line has passed.
    bool body(const std::vector<std::string_view>& words) {
        long long value = 0;
        if (words[0] == "end") {
            // The end may equal the last frame number but not precede it: after input at 41, "end
            // 41" passes and "end 40" doesn't.
            if (words.size() != 2 || !wholeNumber(words[1], m_lastFrame, kMaxFrame, value))
                return fail("bad end line (a frame count not before the last event)");
            m_out.endFrame = static_cast<long>(value);
            return true;
        }
        if (!wholeNumber(words[0], 0, kMaxFrame, value)) return fail("a line must begin with a frame number");
        // Equal frame numbers are allowed, since several inputs can arrive in one frame; they keep
        // the order of the file.
        if (value < m_lastFrame) return fail("frame " + std::to_string(value) + " comes after a later one");
        const long frame = static_cast<long>(value);
        m_lastFrame = frame;
        if (words.size() < 2) return fail("a frame number alone");
        if (words[1] == "step") {
            float seconds = 0;
            if (words.size() != 3 || !finiteFloat(words[2], seconds) || !(seconds > 0) || seconds > kMaxStepSeconds)
                return fail("bad step (seconds above 0, at most 60)");
            m_out.steps.push_back({frame, seconds});
            return true;
        }
        ReplayEvent event;
        event.frame = frame;
        if (!Replay::kindFor(words[1], event.input.kind))
            return fail("unknown input " + quoted(words[1]));
        switch (event.input.kind) {
        case Kind::TouchBegan:
        case Kind::TouchMoved:
        case Kind::TouchEnded: {
            long long id = 0;
            // A touch line such as "41 down 0 120.5 64" has five words: frame, kind, id, x and y.
            if (words.size() != 5 || !wholeNumber(words[2], 0, kMaxTouchId, id) ||
                !finiteFloat(words[3], event.input.point.x) || !finiteFloat(words[4], event.input.point.y))
                return fail("a touch wants an id and a point: FRAME down|move|up ID X Y");
            event.input.touchId = static_cast<int>(id);
            break;
        }
        case Kind::KeyPressed:
        case Kind::KeyReleased:
            if (words.size() != 3 || !Replay::keyFor(words[2], event.input.key))
                return fail("a key wants back, menu or other");
            break;
        case Kind::Background:
        case Kind::Foreground:
            if (words.size() != 2) return fail("background and foreground take nothing more");
            break;
        }
        m_out.events.push_back(event);
        return true;
    }

    bool headerComplete() const { return m_seed && m_clock && m_window && m_profile; }
    // Only meaningful while headerComplete is false; with all four seen it would still say
    // "profile".
    std::string missingHeader() const {
        if (!m_seed) return "seed";
        if (!m_clock) return "clock";
        if (!m_window) return "window";
        return "profile";
    }
    void setLine(size_t number) { m_line = number; }

private:
    bool fail(const std::string& reason) {
        m_error = "line " + std::to_string(m_line) + ": " + reason;
        return false;
    }

    Replay& m_out;
    std::string& m_error;
    size_t m_line = 0;
    long m_lastFrame = 0;
    bool m_seed = false, m_clock = false, m_window = false, m_profile = false;
};

}  // namespace

bool ReplayReader::parse(std::string_view text, Replay& out, std::string& error) {
    out = Replay{};
    Parser parser(out, error);
    size_t number = 0;
    bool versionRead = false;
    size_t at = 0;
    // The bound includes text.size() so that even an empty text gets one pass. "ab" has its
    // newline taken as 2, `at` becomes 3 and the loop ends; "ab\n" gets one more pass with an
    // empty line, which is skipped.
    while (at <= text.size()) {
        size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) newline = text.size();
        std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        ++number;
        parser.setLine(number);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = wordsOf(line);
        // Blank lines and # lines are skipped even ahead of the version line, but they were
        // counted above, so error messages give the line's place in the file.
        if (words.empty() || words[0].front() == '#') continue;
        if (!versionRead) {
            long long version = 0;
            if (words[0] != Replay::kMagic || words.size() != 2 || !wholeNumber(words[1], 0, 1000000, version)) {
                error = std::string("not a replay (it does not begin with \"") + Replay::kMagic + " VERSION\")";
                return false;
            }
            if (version != Replay::kVersion) {
                error = "a replay of version " + std::to_string(version) + "; this build plays version " +
                        std::to_string(Replay::kVersion);
                return false;
            }
            versionRead = true;
            continue;
        }
        // endFrame starts at -1 and only an end line raises it, so 0 or more means the end was
        // read.
        if (out.endFrame >= 0) {
            error = "line " + std::to_string(number) + ": nothing may follow the end line";
            return false;
        }
        if (!parser.headerComplete()) {
            if (!parser.header(words)) return false;
            continue;
        }
        if (!parser.body(words)) return false;
    }
    if (!versionRead) {
        error = std::string("not a replay (it is empty)");
        return false;
    }
    if (!parser.headerComplete()) {
        error = "the replay stops before its " + parser.missingHeader() + " line";
        return false;
    }
    // A missing end line is no error: endFrame stays -1 and lastFrame works out the stop from what
    // was recorded.
    return true;
}

bool ReplayReader::load(const std::string& path, Replay& out, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!engine::readRegularFile(path, Replay::kMaxFileBytes, bytes, why)) {
        error = "cannot read the replay " + path + ": " + why;
        return false;
    }
    // A view over the loaded bytes, without a copy. Nothing in `out` points into it, as the
    // profile is decoded into its own string.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
