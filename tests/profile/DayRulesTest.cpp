/*
 * Checks what a new UTC day does to the saved profile: gift flags are cleared, friends may send
 * gifts, strangers may send requests, and the exit gift is stamped once. Most tests write a
 * prepared record to the save file, launch a store from it, seed the random generator and run the
 * daily step. Because the seed is fixed, a test can replay the sequence and count how many numbers
 * were drawn. The clock is pinned by the fixture, so days change only when a test moves it.
 */
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ProfileFixture.h"
#include "engine/platform/WallClock.h"

namespace {

using DayRules = ProfileFixture;

// A saved profile whose last daily reset was yesterday, with every gift-sent flag set.
ProfileRecord yesterdaysProfile(int friends, int messages) {
    ProfileRecord record = ProfileRecord::makeNew(kMorning - kDaySeconds);
    std::memset(record.isFriend, 0, sizeof record.isFriend);
    // 37 shares no factor with 100, so up to 100 friends land on different slots: 0, 37, 74, 11,
    // 48 and so on.
    for (int i = 0; i < friends; ++i) record.isFriend[(i * 37) % 100] = 1;  // spread over the roster
    record.friendCnt = friends;
    record.messageCnt = messages;
    // Code 11 is robot 1 with kind 1, a request. The list holds 100 entries, so the messages
    // argument must not exceed that.
    for (int i = 0; i < messages; ++i) record.messages[i] = 11;
    // Every flag starts set, so a test can tell whether the daily step cleared them.
    std::memset(record.isSendGift, 1, sizeof record.isSendGift);
    return record;
}

TEST_F(DayRules, LaterDayWithTenFriendsSendsGiftsAndRequestsAtTheirOdds) {
    int gifts = 0, requests = 0;
    // The seeds are fixed, so the totals checked at the end are the same on each run with the same
    // generator.
    for (int seed = 1; seed <= 200; ++seed) {
        const ProfileRecord saved = yesterdaysProfile(10, 0);
        writeRecord(saved);
        ZDEncrypt* store = launch();
        srand48(seed);
        store->randMsgFromFriendList();
        const ProfileRecord& after = store->record();

        ASSERT_EQ(after.lastDay, kToday);
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(store->getIsSendGiftById(i)) << i;
        int previousRobot = 0;
        for (int m = 0; m < after.messageCnt; ++m) {
            int code = after.messages[m];
            // A code is ten times the robot id plus the kind: 372 is a gift from robot 37. Ids
            // start at 1, so that robot's friend flag is at index 36.
            int robot = code / 10, kind = code % 10;
            // Strictly rising ids also mean that no robot speaks twice in a day.
            ASSERT_GT(robot, previousRobot) << "robots speak in id order";
            previousRobot = robot;
            if (kind == 2) {
                ASSERT_TRUE(saved.isFriend[robot - 1]) << code;
                ++gifts;
            } else {
                ASSERT_EQ(kind, 1) << code;
                ASSERT_FALSE(saved.isFriend[robot - 1]) << code;
                ++requests;
            }
        }
        // The whole record is compared, so the daily step must have been saved in full and not
        // just changed in memory.
        ProfileRecord inFile = fileRecord();
        ASSERT_EQ(std::memcmp(&inFile, &after, sizeof after), 0);
    }
    // 2000 gift draws at 10 % and 18000 request draws at 5 %: about five deviations either way.
    EXPECT_GT(gifts, 135);
    // The mean is 200 gifts with a deviation of about 13.4, and 900 requests with about 29.2,
    // which gives the limits used here.
    EXPECT_LT(gifts, 265);
    EXPECT_GT(requests, 750);
    EXPECT_LT(requests, 1050);
}

TEST_F(DayRules, NinetyNineMessagesOrMoreMeanNothingHappensOnANewDay) {
    for (int stored : {99, 100}) {
        SCOPED_TRACE(stored);
        const ProfileRecord saved = yesterdaysProfile(20, stored);
        writeRecord(saved);
        ZDEncrypt* store = launch();
        const std::vector<uint8_t> fileBefore = fileBytes();
        srand48(3);
        // The first number of seed 3 is noted and the seed set again. If the step draws nothing,
        // the next draw afterwards is that same number.
        const long firstDraw = lrand48();
        srand48(3);
        store->randMsgFromFriendList();
        // Even the last-reset day stays at yesterday, so the whole daily step is skipped, not only
        // the messages.
        EXPECT_EQ(std::memcmp(&store->record(), &saved, sizeof saved), 0);
        EXPECT_EQ(fileBytes(), fileBefore);
        EXPECT_TRUE(store->getIsSendGiftById(42));
        EXPECT_EQ(lrand48(), firstDraw) << "no random number may be drawn";
    }
}

TEST_F(DayRules, FiftyFriendsDrawOnlyForFriendsAndGetNoRequests) {
    writeRecord(yesterdaysProfile(50, 0));
    ZDEncrypt* store = launch();
    srand48(11);
    store->randMsgFromFriendList();
    // This is the 51st number of the sequence if each of the 50 friends used exactly one; the
    // replay below confirms it.
    const long nextDraw = lrand48();

    EXPECT_GT(store->getMessageCnt(), 0);
    for (int m = 0; m < store->getMessageCnt(); ++m) EXPECT_EQ(store->getMsgArrayById(m) % 10, 2);
    srand48(11);
    for (int i = 0; i < 50; ++i) lrand48();
    EXPECT_EQ(lrand48(), nextDraw) << "one draw per friend, none for the others";

    // Half the roster are friends, so the search ends: slot 0 is a friend and slot 1 is not.
    // Adding that one is refused because 50 friends is the limit.
    int stranger = 0;
    while (store->getIsFriendById(stranger)) ++stranger;
    store->addFriendById(stranger);
    EXPECT_FALSE(store->getIsFriendById(stranger));
    EXPECT_EQ(store->getFriendCnt(), 50);
}

TEST_F(DayRules, FullListDropsFurtherMessages) {
    const ProfileRecord saved = yesterdaysProfile(50, 98);
    writeRecord(saved);
    ZDEncrypt* store = launch();
    // The seed has to give at least two gifts in 50 draws at 10 %, or the list would not fill from
    // 98 to 100. Check this when changing it.
    srand48(5);
    store->randMsgFromFriendList();
    const ProfileRecord& after = store->record();

    ASSERT_EQ(after.messageCnt, 100);
    for (int m = 0; m < 98; ++m) EXPECT_EQ(after.messages[m], 11);
    EXPECT_EQ(after.messages[98] % 10, 2);
    // Codes rise with the robot id, so the second new message must be the larger.
    EXPECT_GT(after.messages[99], after.messages[98]);
    // Nothing spilled past the list into the fields behind it.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(after.isSendGift[i], 0) << i;
    EXPECT_EQ(after.lastExitDay, saved.lastExitDay);
    EXPECT_EQ(after.isFirstEnterEquip, saved.isFirstEnterEquip);
}

// Switches the process's time zone for one scope and puts the old one back, so later tests are not
// affected.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The value is copied because setenv may overwrite the memory getenv returned. The flag
        // tells an unset variable from an empty one.
        if (const char* old = getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (m_had) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        // The C library picks up the restored zone through tzset.
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

TEST_F(DayRules, DaysTurnAtMidnightUtcWhateverTheLocalZone) {
    // Nine hours ahead of UTC: local midnight falls at 15:00 UTC.
    ZoneGuard zone("JST-9");
    const int64_t midnight = kToday * kDaySeconds;
    struct Case {
        int64_t start;
        int64_t later;
        bool newDay;
    };
    // In the third case the clock goes from 14:59:59 to 15:00:01 UTC, which is 23:59:59 to
    // 00:00:01 in the local zone, and no new day may be seen.
    const Case cases[] = {
        {midnight + kDaySeconds - 1, 1, true},        // 23:59:59 UTC to 00:00:00
        {midnight, kDaySeconds - 1, false},           // the whole UTC day
        {midnight + 15 * 3600 - 1, 2, false},         // across local midnight only
        {midnight + 10 * 3600, 3 * kDaySeconds, true},  // a launch days later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The last store's writes land before its file goes.
        ZDEncrypt::destroyInstance();
        std::remove(savePath().c_str());
        // The clock is pinned before the launch so that the new profile takes this moment's day as
        // its last reset.
        engine::WallClock::pin(c.start);
        ZDEncrypt* store = launch();
        EXPECT_FALSE(store->getIsNewDay());
        engine::WallClock::advance(c.later);
        EXPECT_EQ(store->getIsNewDay(), c.newDay);
        // Asking once stamps the day, so a second call on the same day answers false.
        EXPECT_FALSE(store->getIsNewDay());
    }
}

TEST_F(DayRules, ExitGiftDayIsStampedOncePerUtcDay) {
    ZDEncrypt* store = launch();
    EXPECT_TRUE(store->getIsNewExitDay());  // a new profile holds day 0
    EXPECT_FALSE(store->getIsNewExitDay());
    // The relaunch shows that the stamp comes from the file and not just from memory.
    store = launch();
    EXPECT_FALSE(store->getIsNewExitDay());
    EXPECT_EQ(fileRecord().lastExitDay, kToday);

    // This is the first second of the next UTC day, the earliest moment a new gift is due.
    engine::WallClock::pin((kToday + 1) * kDaySeconds);
    store = launch();
    EXPECT_TRUE(store->getIsNewExitDay());
    EXPECT_EQ(fileRecord().lastExitDay, kToday + 1);
}

}  // namespace
