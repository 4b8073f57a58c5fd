#pragma once
// A recorded session: what a run started from (seed, clock, window size, the profile's bytes) and
// every piece of input with the frame it arrived in. The file format is in docs/replay.md.
#include <string>
#include <string_view>
#include <vector>

#include "engine/window/SdlGlWindow.h"

struct ReplayEvent {
    long frame = 0;  // frames stepped before it arrived: it reaches the game before frame + 1
    engine::WindowInput input;
};

// From `frame` + 1 on, each frame lasts `seconds` (a window's frames are as long as they took).
struct ReplayStep {
    long frame = 0;
    float seconds = 0;
};

struct Replay {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "quillmoor-replay";
    static constexpr size_t kMaxProfileBytes = 65536;
    // An hour of dragging fingers is some 10 MB; anything far past it is no recording of ours.
    static constexpr size_t kMaxFileBytes = 32u << 20;
    // The profile keeps its times in 32 bits: the clock never starts past them.
    static constexpr long long kLatestClock = 4294967295LL;

    long seed = 0;
    long long clock = 0;
    int width = 0;
    int height = 0;
    bool hasProfile = false;  // false: the run started without a save file
    std::string profile;      // the save file's bytes as they were at the start
    std::vector<ReplayStep> steps;
    std::vector<ReplayEvent> events;
    long endFrame = -1;  // -1: the recording stopped without saying where (a crash)

    // Where a replay stops: the recorded end, else just after the last thing recorded.
    long lastFrame() const;

    // The words of the file for input kinds and keys; null for none.
    static const char* wordFor(engine::WindowInput::Kind kind);
    static const char* wordFor(engine::Key key);
    static bool kindFor(std::string_view word, engine::WindowInput::Kind& kind);
    static bool keyFor(std::string_view word, engine::Key& key);
};
