#include "engine/platform/WallClock.h"

#include <atomic>
#include <ctime>

namespace engine {
namespace {
std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_pinnedTime{0};
}  // namespace

int64_t WallClock::now() {
    if (g_pinned.load()) return g_pinnedTime.load();
    return static_cast<int64_t>(time(nullptr));
}

void WallClock::pin(int64_t secondsSinceEpoch) {
    g_pinnedTime.store(secondsSinceEpoch);
    g_pinned.store(true);
}

void WallClock::advance(int64_t seconds) {
    if (!g_pinned.load()) pin(now());
    g_pinnedTime.fetch_add(seconds);
}

void WallClock::unpin() { g_pinned.store(false); }

bool WallClock::isPinned() { return g_pinned.load(); }

}  // namespace engine
