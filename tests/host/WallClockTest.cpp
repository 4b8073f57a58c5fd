/*
 * Pins the clock to a known second, moves it and checks the whole second it reports. The clock's
 * state is static, so a guard in each test unpins it on the way out.
 */
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"

using engine::WallClock;

namespace {

struct UnpinAfter {
    ~UnpinAfter() { WallClock::unpin(); }
};

}  // namespace

TEST(WallClock, FrameStepsAddUpToWholeSeconds) {
    UnpinAfter unpin;
    WallClock::pin(1798761600);
    for (int i = 0; i < 59; ++i) WallClock::advanceBy(1.0 / 60);
    // 59/60 of a second is kept as a fraction; the 60th step completes it despite the rounding in
    // 1.0 / 60.
    EXPECT_EQ(WallClock::now(), 1798761600) << "59 frames are less than a second";
    WallClock::advanceBy(1.0 / 60);
    EXPECT_EQ(WallClock::now(), 1798761601);
    // A day of frames at ten times the speed.
    for (int i = 0; i < 8640 * 60; ++i) WallClock::advanceBy(10.0 / 60);
    EXPECT_EQ(WallClock::now(), 1798761601 + 86400);
    WallClock::advance(5);
    EXPECT_EQ(WallClock::now(), 1798761601 + 86405);
}

TEST(WallClock, AnUnpinnedClockIsTheRealOneAndFramesDoNotMoveIt) {
    UnpinAfter unpin;
    WallClock::unpin();
    const int64_t before = WallClock::now();
    WallClock::advanceBy(3600);
    EXPECT_FALSE(WallClock::isPinned());
    EXPECT_LT(WallClock::now() - before, 3600);
}

TEST(WallClock, TimesBeforeTheEpochRoundDown) {
    UnpinAfter unpin;
    WallClock::pin(-1);
    // -1 + 0.5 is -0.5: flooring gives -1, while cutting off the fraction would give 0.
    WallClock::advanceBy(0.5);
    EXPECT_EQ(WallClock::now(), -1);
}
