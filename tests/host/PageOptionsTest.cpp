// The browser's page address as the web host reads it (host/web/PageOptions).
#include <gtest/gtest.h>

#include "PageOptions.h"

TEST(PageOptions, ReadsTheAddressAndNamesWhatItDoesNotKnow) {
    std::string ignored;
    // Flags stand alone while the others carry a value after "=", and both kinds may be mixed in
    // any order.
    const PageOptions pinned = parsePageOptions("?autoplay&seed=3&clock=1798100000&shot=900&fps", ignored);
    EXPECT_TRUE(pinned.autoplay);
    EXPECT_TRUE(pinned.seedGiven);
    EXPECT_EQ(pinned.seed, 3);
    EXPECT_TRUE(pinned.clockGiven);
    EXPECT_EQ(pinned.clock, 1798100000LL);
    EXPECT_EQ(pinned.shotFrame, 900);
    EXPECT_TRUE(pinned.showFps);
    EXPECT_EQ(ignored, "");

    // The same string is passed again on purpose, here and in the loop.
    const PageOptions plain = parsePageOptions("", ignored);
    EXPECT_FALSE(plain.autoplay || plain.seedGiven || plain.clockGiven || plain.showFps);
    EXPECT_EQ(plain.shotFrame, 0);

    // Bad values keep the defaults and are named; the rest of the address still counts.
    const struct {
        // The leading question mark is optional, as the second row shows. Refused parts are listed
        // as written, joined by one space; the 20-digit seed is too large for 64 bits, and
        // autoplay accepts no value.
        const char* query;
        const char* ignored;
    } bad[] = {
        {"?seed=&autoplay", "seed="},
        {"seed=3x", "seed=3x"},
        {"?clock=-5", "clock=-5"},
        {"?shot=0&seed=99999999999999999999", "shot=0 seed=99999999999999999999"},
        {"?autoplay=1&volume=2", "autoplay=1 volume=2"},
        {"?&&seed=7&", ""},
    };
    for (const auto& row : bad) {
        const PageOptions options = parsePageOptions(row.query, ignored);
        // The last row expects an empty text right after a row that filled it, so each call has to
        // start the list anew.
        EXPECT_EQ(ignored, row.ignored) << row.query;
        EXPECT_FALSE(options.clockGiven) << row.query;
        EXPECT_EQ(options.shotFrame, 0) << row.query;
    }
    // The empty seed is refused, but the flag after it still takes effect.
    EXPECT_TRUE(parsePageOptions("?seed=&autoplay", ignored).autoplay);
    // Empty parts between or after ampersands are skipped without being reported.
    const PageOptions seven = parsePageOptions("?&&seed=7&", ignored);
    EXPECT_TRUE(seven.seedGiven);
    EXPECT_EQ(seven.seed, 7);
}
