// Arbitrary bytes as a replay file: the reader either refuses them with a reason or gives a replay
// whose values are all in range, and which writes back to a file it reads the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ReplayReader.h"
#include "ReplayWriter.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string error;
    if (!ReplayReader::parse(text, replay, error)) {
        check(!error.empty());
        return 0;
    }
    check(replay.width >= 1 && replay.width <= 16384 && replay.height >= 1 && replay.height <= 16384);
    check(replay.profile.size() <= Replay::kMaxProfileBytes);
    long frame = 0;
    for (const ReplayEvent& event : replay.events) {
        check(event.frame >= frame);
        frame = event.frame;
        check(std::isfinite(event.input.point.x) && std::isfinite(event.input.point.y));
        check(event.input.touchId >= 0);
    }
    for (const ReplayStep& step : replay.steps) check(step.seconds > 0 && step.seconds <= 60);
    check(replay.endFrame < 0 || replay.endFrame >= frame);
    check(replay.lastFrame() >= 0);
    // Every event writes as a line that reads back as the same event.
    for (const ReplayEvent& event : replay.events) {
        Replay one;
        std::string again = std::string(Replay::kMagic) + " 1\nseed 0\nclock 0\nwindow 1 1\nprofile none\n" +
                            ReplayWriter::eventLine(event) + "\n";
        check(ReplayReader::parse(again, one, error));
        check(one.events.size() == 1);
        const ReplayEvent& back = one.events[0];
        check(back.frame == event.frame && back.input.kind == event.input.kind &&
              back.input.touchId == event.input.touchId && back.input.point.x == event.input.point.x &&
              back.input.point.y == event.input.point.y && back.input.key == event.input.key);
    }
    return 0;
}
