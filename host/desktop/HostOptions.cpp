/*
 * Turns the command line into a HostOptions in one pass from left to right, storing values as it
 * goes. The small converters in the unnamed namespace accept a whole string or refuse it, and
 * write their results only on success. The first bad argument ends the parse with a message in
 * `error`, while options read before it stay set. An option given twice keeps its last value, and
 * one left out keeps the default from HostOptions.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/window/SdlGlWindow.h"

namespace {

// Reads the whole of `text` as a decimal number of at least `min`. "12" gives 12; "", "12a" and
// "abc" are refused, and `out` then keeps its old value, which lets callers pass an options field
// directly.
bool toLong(const std::string& text, long min, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports a number too large for a long only through errno and does not clear it on
    // success, so an older error would otherwise look like an overflow here.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min) return false;
    out = value;
    return true;
}

// Splits at the first 'x', so "900x480" gives 900 and 480. "900x480x2" fails because "480x2" is
// not a whole number, and "900x" fails on the empty height.
bool toSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !toLong(text.substr(0, x), 1, w) || !toLong(text.substr(x + 1), 1, h)) return false;
    // Checked while the values are still long, so the casts to int below lose nothing.
    if (w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Splits at the last colon, so a host that contains colons itself stays whole: "::1:22030" gives
// host "::1" and port 22030. An empty host or port is refused, as is a port outside 1 to 65535.
bool toServer(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    long value = 0;
    if (colon == std::string::npos || colon == 0 || !toLong(text.substr(colon + 1), 1, value) || value > 65535)
        return false;
    host = text.substr(0, colon);
    port = static_cast<int>(value);
    return true;
}

}  // namespace

bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        // Options with a value take the next argument.
        auto value = [&](std::string& out) {
            // The message uses `name`, which still views the option's own text after `i` has moved
            // on. "--screenshot-every 10" at the end of the line therefore complains about
            // --screenshot-every, not about 10.
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            // "--screenshot --headless" forgot the file name; it must not become one.
            if (std::string_view(argv[i + 1]).starts_with("--")) {
                error = std::string(name) + " needs a value, not the option " + argv[i + 1];
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option on the next
            // round.
            out = argv[++i];
            return true;
        };
        std::string text;
        long number = 0;
        // Help only sets a flag and parsing goes on; a bad option after it still makes the whole
        // parse fail.
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--fullscreen") {
            options.fullscreen = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--autoplay") {
            options.autoplay = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else if (name == "--showcase") {
            options.showcase = true;
        } else if (name == "--size") {
            if (!value(text)) return false;
            if (!toSize(text, options.width, options.height)) {
                error = "--size wants WxH, for example 900x480";
                return false;
            }
            // The smallest size depends on the window class, so it is tested here, apart from the
            // syntax, and gets a message of its own.
            if (options.width < engine::SdlGlWindow::kMinimumWidth || options.height < engine::SdlGlWindow::kMinimumHeight) {
                error = "--size " + text + " is smaller than the smallest window, " +
                        std::to_string(engine::SdlGlWindow::kMinimumWidth) + "x" +
                        std::to_string(engine::SdlGlWindow::kMinimumHeight);
                return false;
            }
        } else if (name == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (name == "--assets") {
            if (!value(options.assetsDir)) return false;
        } else if (name == "--frames") {
            if (!value(text)) return false;
            // The minimum of 1 keeps 0 free for its meaning of no frame limit, which can only come
            // from leaving the option out.
            if (!toLong(text, 1, options.frames)) {
                error = "--frames wants a positive number";
                return false;
            }
        } else if (name == "--seed") {
            if (!value(text)) return false;
            if (!toLong(text, 0, options.seed)) {
                error = "--seed wants a number of 0 or more";
                return false;
            }
            // 0 is a valid seed, so the number alone could not tell a chosen seed from none. The
            // clock has a flag for the same reason.
            options.seedGiven = true;
        } else if (name == "--clock") {
            if (!value(text)) return false;
            // The profile keeps its times in 32 bits.
            if (!toLong(text, 0, number) || number > 4294967295L) {
                error = "--clock wants seconds since 1970 (UTC) up to 4294967295, for example 1798761600";
                return false;
            }
            options.clock = number;
            options.clockGiven = true;
        } else if (name == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (name == "--screenshot-every") {
            if (!value(text)) return false;
            if (!toLong(text, 1, number) || number > 1000000) {
                error = "--screenshot-every wants a positive number of frames and a folder";
                return false;
            }
            options.screenshotEvery = static_cast<int>(number);
            // The second value of this option: each call of value() takes one more argument, so
            // "--screenshot-every 10 shots" stores 10 and then "shots".
            if (!value(options.screenshotDir)) return false;
        } else if (name == "--speed") {
            if (!value(text)) return false;
            char* end = nullptr;
            const double speed = std::strtod(text.c_str(), &end);
            // Written as !(speed > 0) so that "nan", which strtod accepts, is refused too. An
            // empty string reads as 0 and fails the same test, and "inf" fails the upper limit.
            if (*end != '\0' || !(speed > 0) || speed > 1000) {
                error = "--speed wants a number above 0";
                return false;
            }
            options.speed = speed;
        } else if (name == "--record") {
            if (!value(options.recordFile)) return false;
        } else if (name == "--replay") {
            if (!value(options.replayFile)) return false;
        } else if (name == "--log") {
            if (!value(options.logFile)) return false;
        } else if (name == "--server") {
            if (!value(text)) return false;
            if (!toServer(text, options.serverHost, options.serverPort)) {
                error = "--server wants HOST:PORT";
                return false;
            }
        } else {
            error = "unknown option " + std::string(name) + " (see --help)";
            return false;
        }
    }
    return true;
}

std::string hostUsage() {
    return "Usage: quillmoor [options]\n"
           "  --size WxH            window size (default 900x480)\n"
           "  --fullscreen          fill the screen\n"
           "  --data-dir DIR        writable folder for saves (default: the per-user data folder)\n"
           "  --assets DIR          asset folder (default: the installed or built assets beside the binary)\n"
           "  --headless            no window, no sound device; frames advance at a fixed 1/60 s\n"
           "  --frames N            stop after N frames\n"
           "  --seed N              fixed random seed\n"
           "  --clock SECONDS       start the wall clock at this time (seconds since 1970, UTC);\n"
           "                        headless, it then runs with the simulated frames\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --screenshot-every N DIR  write every Nth frame as PNG into DIR\n"
           "  --autoplay            a built-in player taps, shields and uses tools by itself\n"
           "  --speed X             headless time multiplier for simulations\n"
           "  --record FILE         write a replay of this session (seed, clock, window, profile, input)\n"
           "  --replay FILE         play a replay back, headless or in the window, to where it ended\n"
           "  --log FILE            write the engine and game log to FILE\n"
           "  --verbose             echo the log to stdout\n"
           "  --server HOST:PORT    game server address (default 127.0.0.1:22030)\n"
           "  --showcase            run the engine showcase instead of the game\n"
           "  --help                this text\n";
}
