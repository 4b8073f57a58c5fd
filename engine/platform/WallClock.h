#pragma once
// The wall clock the game reads for days and stamina. Tests and replays pin it.
#include <cstdint>

namespace engine {

class WallClock {
public:
    // Seconds since 1970-01-01 UTC: the pinned time if set, else the system clock.
    static int64_t now();
    static void pin(int64_t secondsSinceEpoch);
    static void advance(int64_t seconds);  // moves a pinned clock on; pins it first if needed
    static void unpin();
    static bool isPinned();
};

}  // namespace engine
