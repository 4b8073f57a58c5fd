/*
 * Reads the time from the system or, while pinned, from an atomic nanosecond counter that moves
 * only on request. pin stores the counter before it raises the flag, so a reader that sees the
 * flag set does not find an older counter.
 */
#include "engine/platform/WallClock.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace engine {
namespace {
constexpr int64_t kNanosPerSecond = 1000000000;
std::atomic<bool> g_pinned{false};
// Nanoseconds, so frame steps add up without drift.
std::atomic<int64_t> g_pinnedNanos{0};

// Rounds down where plain division rounds towards zero: -1 ns belongs to second -1, not 0. The
// divisor must be positive.
int64_t floorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}
}  // namespace

int64_t WallClock::now() {
    if (g_pinned.load()) return floorDiv(g_pinnedNanos.load(), kNanosPerSecond);
    return static_cast<int64_t>(time(nullptr));
}

void WallClock::pin(int64_t secondsSinceEpoch) {
    g_pinnedNanos.store(secondsSinceEpoch * kNanosPerSecond);
    g_pinned.store(true);
}

void WallClock::advance(int64_t seconds) {
    if (!g_pinned.load()) pin(now());
    g_pinnedNanos.fetch_add(seconds * kNanosPerSecond);
}

void WallClock::advanceBy(double seconds) {
    if (!g_pinned.load() || !std::isfinite(seconds)) return;
    // Rounding makes 1/60 s 16666667 ns, so sixty steps pass the full second; cutting off would
    // leave them 40 ns short.
    g_pinnedNanos.fetch_add(static_cast<int64_t>(std::llround(seconds * kNanosPerSecond)));
}

void WallClock::unpin() { g_pinned.store(false); }

bool WallClock::isPinned() { return g_pinned.load(); }

}  // namespace engine
