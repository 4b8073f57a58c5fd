/*
 * Builds a new player's record and turns a moment into a day number, which makeNew() stores as the
 * starting day.
 */
#include "profile/ProfileRecord.h"

#include <cstdlib>
#include <cstring>

ProfileRecord ProfileRecord::makeNew(int64_t now) {
    ProfileRecord record;
    // Clears the padding too, so the bytes later written to the file are all defined.
    std::memset(&record, 0, sizeof record);
    record.manualCount = kFullStamina;
    // A float holds present-day seconds only in steps of 128; lastManualTime keeps the exact
    // second.
    record.createTime = static_cast<float>(now);
    record.lastManualTime = static_cast<uint32_t>(now);
    record.lastDay = dayNumberOf(now);
    record.isFirstEnterEquip = 1;
    record.isFirstEnterCh3 = 1;
    record.isFirstEnterCh4 = 1;
    record.character.unlocked[0] = 1;
    record.shield.unlocked[0] = 1;
    record.weapon.unlocked[0] = 1;
    record.musicVolume = 0.75f;
    record.soundVolume = 1.0f;
    record.isFirstTime = 1;
    // A robot drawn twice is drawn again, so 15 different friends may take more than 15 random
    // numbers.
    while (record.friendCnt < kStartingFriends) {
        long index = lrand48() % kRobots;
        if (record.isFriend[index]) continue;
        record.isFriend[index] = 1;
        ++record.friendCnt;
    }
    std::strcpy(record.userName, "UserName");
    return record;
}

int32_t dayNumberOf(int64_t secondsSinceEpoch) {
    // 86399 gives day 0 and 86400 gives day 1.
    return static_cast<int32_t>(static_cast<uint32_t>(secondsSinceEpoch) / 86400u);
}
