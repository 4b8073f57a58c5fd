#pragma once
// The wall clock the game reads for days and stamina. Tests and replays pin it; a pinned clock can
// then be driven by simulated time, so day and stamina rules play fast and repeat exactly.
#include <cstdint>

namespace engine {

class WallClock {
public:
    // Seconds since 1970-01-01 UTC: the pinned time if set, else the system clock.
    static int64_t now();
    static void pin(int64_t secondsSinceEpoch);
    static void advance(int64_t seconds);  // moves a pinned clock on; pins it first if needed
    // Moves a pinned clock on by part of a second too (a frame's time); the fraction is kept, so
    // sixty steps of 1/60 s make one second. Does nothing to an unpinned clock.
    static void advanceBy(double seconds);
    static void unpin();
    static bool isPinned();
};

}  // namespace engine
