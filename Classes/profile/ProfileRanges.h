#pragma once
// The values each field of the profile can take in play. A file damaged on disk, or written by
// hand, is read with every field brought back into its range; the support tool refuses values
// outside them.
#include <cstdint>

#include "profile/ProfileRecord.h"

class ProfileRanges {
public:
    static constexpr int kLastFloor = 98;      // floors 0..98, shown as 1..99
    static constexpr int kCharacters = 5;      // the roster the game ships: ids 0..4
    static constexpr int kShields = 4;
    static constexpr int kWeapons = 7;
    static constexpr int kStaminaSeconds = 300;  // the countdown to the next stamina point
    static constexpr float kDefaultMusicVolume = 0.75f;
    static constexpr float kDefaultSoundVolume = 1.0f;

    // A message code names a robot 1..100 and a kind: 1 friend request, 2 gift.
    static bool isMessageCode(int32_t code);

    // Brings every field of a loaded record into its range, one log line per field it changed;
    // returns how many it changed. Counts below zero become zero, a floor or countdown past its
    // ends the nearest end, a volume outside 0..1 the nearest end (one that is no number its
    // default), an equipped item past the roster the first item, a level below zero level 0, and
    // a message naming no robot is dropped.
    static int clampLoaded(ProfileRecord& record);
};
