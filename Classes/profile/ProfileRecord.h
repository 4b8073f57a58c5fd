#pragma once
// The player's whole progress: 892 bytes, the same bytes as the save file (little-endian).
// Flags are kept as bytes so that a stray value read from a file is still a valid object;
// the accessors of ZDEncrypt read them as "non-zero".
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Unlock, level and top-level slots of one item kind (characters, shields or weapons),
// preceded by the equipped id.
struct ItemSlots {
    static constexpr int kSlots = 16;
    int8_t current;
    uint8_t unlocked[kSlots];
    int8_t level[kSlots];
    uint8_t top[kSlots];
};

struct ProfileRecord {
    static constexpr size_t kBytes = 892;
    static constexpr size_t kNameBytes = 64;
    static constexpr int kTools = 4;
    static constexpr int kRobots = 100;
    static constexpr int kMessages = 100;
    static constexpr int kMaxFriends = 50;
    static constexpr int kStartingFriends = 15;
    static constexpr int kFullStamina = 30;

    char userName[kNameBytes];
    int8_t curChapterLvl;
    ItemSlots character;
    ItemSlots shield;
    ItemSlots weapon;
    int32_t goldCount;
    int32_t diamondCount;
    int32_t manualCount;
    int32_t toolCount[kTools];
    float musicVolume;
    float soundVolume;
    float createTime;
    uint32_t lastManualTime;
    int32_t lastManualCnt;
    int32_t playerId;
    uint8_t isFirstTime;
    uint8_t isFriend[kRobots];
    uint8_t padding0[3];
    int32_t friendCnt;
    uint8_t isEndlessManual;
    uint8_t padding1[3];
    int32_t lastDay;
    int32_t messageCnt;
    int32_t messages[kMessages];
    uint8_t isSendGift[kRobots];
    int32_t lastExitDay;
    uint8_t isFirstEnterEquip;
    uint8_t isFirstEnterCh3;
    uint8_t isFirstEnterCh4;
    uint8_t padding2;

    // A new player's record at the given time; draws the starting friends with lrand48.
    static ProfileRecord makeNew(int64_t now);
};

// Day number of a moment: whole days since 1970-01-01 UTC, so days turn at midnight UTC.
int32_t dayNumberOf(int64_t secondsSinceEpoch);

// The record is the file: its layout must not move.
static_assert(std::endian::native == std::endian::little, "the save file is little-endian");
static_assert(std::is_trivially_copyable_v<ProfileRecord>);
static_assert(sizeof(ProfileRecord) == ProfileRecord::kBytes);
static_assert(offsetof(ProfileRecord, curChapterLvl) == 64);
static_assert(offsetof(ProfileRecord, character) == 65);
static_assert(offsetof(ProfileRecord, character) + offsetof(ItemSlots, unlocked) == 66);
static_assert(offsetof(ProfileRecord, character) + offsetof(ItemSlots, level) == 82);
static_assert(offsetof(ProfileRecord, character) + offsetof(ItemSlots, top) == 98);
static_assert(offsetof(ProfileRecord, shield) == 114);
static_assert(offsetof(ProfileRecord, weapon) == 163);
static_assert(offsetof(ProfileRecord, goldCount) == 212);
static_assert(offsetof(ProfileRecord, diamondCount) == 216);
static_assert(offsetof(ProfileRecord, manualCount) == 220);
static_assert(offsetof(ProfileRecord, toolCount) == 224);
static_assert(offsetof(ProfileRecord, musicVolume) == 240);
static_assert(offsetof(ProfileRecord, soundVolume) == 244);
static_assert(offsetof(ProfileRecord, createTime) == 248);
static_assert(offsetof(ProfileRecord, lastManualTime) == 252);
static_assert(offsetof(ProfileRecord, lastManualCnt) == 256);
static_assert(offsetof(ProfileRecord, playerId) == 260);
static_assert(offsetof(ProfileRecord, isFirstTime) == 264);
static_assert(offsetof(ProfileRecord, isFriend) == 265);
static_assert(offsetof(ProfileRecord, friendCnt) == 368);
static_assert(offsetof(ProfileRecord, isEndlessManual) == 372);
static_assert(offsetof(ProfileRecord, lastDay) == 376);
static_assert(offsetof(ProfileRecord, messageCnt) == 380);
static_assert(offsetof(ProfileRecord, messages) == 384);
static_assert(offsetof(ProfileRecord, isSendGift) == 784);
static_assert(offsetof(ProfileRecord, lastExitDay) == 884);
static_assert(offsetof(ProfileRecord, isFirstEnterEquip) == 888);
static_assert(offsetof(ProfileRecord, isFirstEnterCh3) == 889);
static_assert(offsetof(ProfileRecord, isFirstEnterCh4) == 890);
