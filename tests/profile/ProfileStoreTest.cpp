/*
 * Drives the profile store through a real save file in a temporary folder. A test launches a
 * store, changes it through its setters or plants a crafted file, and then compares three views of
 * the same data: the getters, the record in memory and the unscrambled file. A second launch
 * stands for a restart, so what is checked after it has passed through the file. The store pointer
 * and references into its record belong to one launch and must be fetched again after the next.
 * Seeds given to srand48 make the random starting friends repeatable.
 */
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "ProfileFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "profile/ProfileFile.h"

namespace {

using ProfileStore = ProfileFixture;

// Counts nonzero bytes instead of adding them up, so a flag stored as 2 still counts once. The
// friend total is kept apart from the flags, and this gives the number it has to agree with.
int countFlags(const uint8_t* flags, int count) {
    int set = 0;
    for (int i = 0; i < count; ++i) set += flags[i] ? 1 : 0;
    return set;
}

TEST_F(ProfileStore, FirstLaunchWritesTheDefaults) {
    // Starts as true so that the false below can come only from launch.
    bool read = true;
    ZDEncrypt* store = launch(&read);
    EXPECT_FALSE(read);

    // No setter has run yet, so launching alone must have put the defaults on disk. Comparing the
    // whole record also covers fields without an assertion of their own.
    ProfileRecord saved = fileRecord();
    EXPECT_EQ(std::memcmp(&saved, &store->record(), sizeof saved), 0);
    EXPECT_STREQ(store->getUsername(), "UserName");
    EXPECT_EQ(store->getManualCount(), 30);
    EXPECT_FLOAT_EQ(store->getMusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(store->getSoundVolume(), 1.0f);
    EXPECT_EQ(store->getLastManualTime(), uint32_t(kMorning));
    // The time is 1728028800, and floats of that size lie 128 apart. It is a multiple of 128, so
    // the cast loses nothing here; most other times would be rounded.
    EXPECT_FLOAT_EQ(saved.createTime, float(kMorning));
    EXPECT_EQ(saved.lastDay, kToday);
    EXPECT_EQ(store->getFriendCnt(), 15);
    EXPECT_EQ(countFlags(saved.isFriend, 100), 15);
    EXPECT_EQ(store->getMessageCnt(), 0);
    EXPECT_TRUE(store->getIsFirstTime());
    EXPECT_TRUE(store->getIsFirstEnterEquip());
    EXPECT_EQ(saved.isFirstEnterCh4, 1);
    // In a new profile the first entry of each equipment table is unlocked and the other fifteen
    // are locked.
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(store->getIsUnCharById(id), id == 0);
        EXPECT_EQ(store->getIsUnSheildById(id), id == 0);
        EXPECT_EQ(store->getIsUnWeaponById(id), id == 0);
    }

    // The first launch is no new day: the robots stay silent.
    store->randMsgFromFriendList();
    EXPECT_EQ(store->getMessageCnt(), 0);
}

TEST_F(ProfileStore, FileIsTheRecordXoredWithATwentyByteKey) {
    ZDEncrypt* store = launch();
    std::vector<uint8_t> file = fileBytes();
    // Zero XOR k is k, so encoding a buffer of zeros yields the key itself and the test needs no
    // copy of it.
    std::vector<uint8_t> key(ProfileRecord::kBytes, 0);
    store->encode(key.data());
    const auto* plain = reinterpret_cast<const uint8_t*>(&store->record());
    for (size_t j = 0; j < ProfileRecord::kBytes; ++j) {
        // A zero key byte would leave its byte of the record readable in the file.
        ASSERT_NE(key[j], 0) << j;
        // The key starts over after twenty bytes: byte 20 must match byte 0, and the last one,
        // byte 891, must match byte 11.
        ASSERT_EQ(key[j], key[j % 20]) << j;
        ASSERT_EQ(file[j], plain[j] ^ key[j]) << j;
    }
}

// Gives the fields values a new profile does not have, so that a field missing from the save falls
// back to its default and shows. Ids 15 and 99 are the last slots of their arrays, where a loop
// ending too early would lose data.
TEST_F(ProfileStore, EveryFieldSurvivesARelaunch) {
    ZDEncrypt* store = launch();
    store->setCurChapterLvl(41);
    store->setCurCharacter(2);
    store->setCurShield(3);
    store->setCurWeapon(4);
    store->setGoldCount(123456);
    store->setDiamondCount(789);
    store->setManualCount(47);
    for (int tool = 0; tool < 4; ++tool) store->setToolCountById(tool, 10 + tool);
    store->setMusicVolume(0.25f);
    store->setSoundVolume(0.5f);
    store->setLastManualTime(1700000000u);
    store->setLastManualCnt(217);
    store->setIsFirstTime(false);
    store->setIsEndlessManual(true);
    store->setIsFirstEnterEquip(false);
    store->setIsUnCharById(5, true);
    store->setIsTopCharById(5, true);
    store->setCharLVLById(5, 9);
    store->setIsUnSheildById(6, true);
    store->setIsTopSheildById(6, true);
    store->setSheildLVLById(6, 10);
    store->setIsUnWeaponById(15, true);
    store->setIsTopWeaponById(15, true);
    store->setWeaponLVLById(15, 11);
    store->setIsSendGiftById(99, true);
    // Taken as a copy, because the next launch puts a fresh store in place of this one.
    ProfileRecord before = store->record();

    srand48(999);  // a different draw of starting friends must not leak into the loaded record
    bool read = false;
    store = launch(&read);
    EXPECT_TRUE(read);
    // The byte comparison proves the record came back whole; the getters after it prove that they
    // read the fields their setters wrote.
    EXPECT_EQ(std::memcmp(&before, &store->record(), sizeof before), 0);
    EXPECT_EQ(store->getCurChapterLvl(), 41);
    EXPECT_EQ(store->getCurWeapon(), 4);
    EXPECT_EQ(store->getGoldCount(), 123456);
    EXPECT_EQ(store->getManualCount(), 47);
    EXPECT_EQ(store->getToolCountById(3), 13);
    EXPECT_FLOAT_EQ(store->getMusicVolume(), 0.25f);
    EXPECT_EQ(store->getLastManualCnt(), 217);
    EXPECT_TRUE(store->getIsEndlessManual());
    EXPECT_TRUE(store->getIsTopCharById(5));
    EXPECT_EQ(store->getCharLVLById(5), 9);
    EXPECT_EQ(store->getSheildLVLById(6), 10);
    EXPECT_TRUE(store->getIsUnWeaponById(15));
    EXPECT_EQ(store->getWeaponLVLById(15), 11);
    EXPECT_TRUE(store->getIsSendGiftById(99));
}

// A profile that differs from a new one in every region of the record.
ProfileRecord distinctProfile() {
    // makeNew draws random friends, so the seed is fixed to get the same record on each call.
    srand48(12345);
    ProfileRecord record = ProfileRecord::makeNew(kMorning - 40 * kDaySeconds);
    std::strcpy(record.userName, "Someone Else");
    record.curChapterLvl = 33;
    // Slots left out of the braces become zero, so these three lines replace the equipment
    // sections completely instead of adding to the defaults.
    record.character = {3, {1, 1, 1, 1}, {4, 4, 4, 4}, {1}};
    record.shield = {2, {1, 1, 1}, {2, 2, 2}, {0, 1}};
    record.weapon = {1, {1, 1}, {7, 7}, {1, 1}};
    record.goldCount = 98765;
    record.diamondCount = 432;
    record.manualCount = 12;
    for (int i = 0; i < 4; ++i) record.toolCount[i] = 100 + i;
    record.playerId = 77;
    record.isFirstTime = 0;
    // The drawn friends are cleared first. Otherwise the flags would outnumber the 20 set for
    // indexes 50 to 69, and friendCnt would not match them.
    std::memset(record.isFriend, 0, sizeof record.isFriend);
    for (int i = 50; i < 70; ++i) record.isFriend[i] = 1;
    record.friendCnt = 20;
    record.isEndlessManual = 1;
    record.messageCnt = 3;
    record.messages[0] = 512;
    record.messages[1] = 601;
    record.messages[2] = 702;
    std::memset(record.isSendGift, 1, sizeof record.isSendGift);
    record.lastExitDay = kToday - 3;
    record.isFirstEnterEquip = 0;
    record.isFirstEnterCh3 = 0;
    record.isFirstEnterCh4 = 0;
    return record;
}

// A short file fills the front of the record and the defaults keep the rest; bytes beyond the
// record are ignored. The lengths include an empty file, both neighbours of the exact size and
// cuts inside the record.
TEST_F(ProfileStore, FileOfTheWrongLengthIsReadAsFarAsItGoes) {
    const ProfileRecord saved = distinctProfile();
    std::vector<uint8_t> full = scrambled(saved);
    const size_t n = ProfileRecord::kBytes;
    for (size_t length : {size_t(0), size_t(1), size_t(63), size_t(213), size_t(500), n - 1, n, n + 1, 3 * n}) {
        SCOPED_TRACE(length);
        // Takes at most one record of real bytes, then resize pads with 0xEE. A length of 500
        // gives 500 real bytes and no padding; 893 gives 892 real bytes and one of filler, which
        // must not reach the store.
        std::vector<uint8_t> file(full.begin(), full.begin() + std::min(length, n));
        file.resize(length, 0xEE);
        writeBytes(file);

        // Does the work of launch in separate steps, because the defaults must be copied after the
        // store exists and before the file is read over them.
        ZDEncrypt::destroyInstance();
        srand48(7);
        ZDEncrypt* store = ZDEncrypt::getInstance();
        const ProfileRecord defaults = store->record();
        // Even an empty file counts as read; false is for a save that is not there, as on a first
        // launch.
        EXPECT_TRUE(store->initFromFile());

        const auto* loaded = reinterpret_cast<const uint8_t*>(&store->record());
        const auto* fromFile = reinterpret_cast<const uint8_t*>(&saved);
        const auto* fromDefaults = reinterpret_cast<const uint8_t*>(&defaults);
        for (size_t j = 0; j < n; ++j) {
            // With a length of 213, byte 212 must come from the file and byte 213 from the
            // defaults.
            ASSERT_EQ(loaded[j], j < length ? fromFile[j] : fromDefaults[j]) << "byte " << j;
        }
        // The next save writes the whole record and nothing more.
        store->setGoldCount(5);
        EXPECT_EQ(fileBytes().size(), n);
    }
}

TEST_F(ProfileStore, ImpossibleCountsFromAFileAreBroughtIntoRange) {
    ProfileRecord saved = distinctProfile();
    // Leaves the name without a terminating zero. The store has to end it within its array, which
    // is why 63 characters come back.
    std::memset(saved.userName, 'x', sizeof saved.userName);
    // One count below zero, one just above the hundred slots, and the largest int32_t, which would
    // overflow if anything were added to it.
    for (int32_t count : {-4, 101, 0x7fffffff}) {
        SCOPED_TRACE(count);
        saved.messageCnt = count;
        writeRecord(saved);
        ZDEncrypt* store = launch();
        EXPECT_EQ(std::strlen(store->getUsername()), 63u);
        // Past the three real codes the list holds zeros, which name no robot and are dropped.
        int expected = count < 0 ? 0 : 3;
        EXPECT_EQ(store->getMessageCnt(), expected);
        // Appending and deleting stay inside the list.
        store->deleteMsgById(store->getMessageCnt() - 1);
        // With no messages this asks for index -1, which must be ignored. With three it removes
        // index 2 and leaves two.
        EXPECT_EQ(store->getMessageCnt(), expected == 0 ? 0 : 2);
    }
}

// One setter with two calls: sameValue stores what a new profile already holds, newValue stores
// something else. rewritesUnchanged tells whether the first call is still expected to write the
// file.
struct SetterCase {
    const char* name;
    std::function<void(ZDEncrypt*)> sameValue;
    std::function<void(ZDEncrypt*)> newValue;
    bool rewritesUnchanged;
};

TEST_F(ProfileStore, SettersRewriteTheFileOnlyWhenTheyMust) {
    const std::vector<SetterCase> cases = {
        {"setCurCharacter", [](ZDEncrypt* s) { s->setCurCharacter(0); }, [](ZDEncrypt* s) { s->setCurCharacter(1); }, false},
        {"setCurShield", [](ZDEncrypt* s) { s->setCurShield(0); }, [](ZDEncrypt* s) { s->setCurShield(2); }, false},
        {"setCurWeapon", [](ZDEncrypt* s) { s->setCurWeapon(0); }, [](ZDEncrypt* s) { s->setCurWeapon(3); }, false},
        {"setIsFriendById", [](ZDEncrypt* s) { s->setIsFriendById(0, s->getIsFriendById(0)); },
         [](ZDEncrypt* s) { s->setIsFriendById(0, !s->getIsFriendById(0)); }, false},
        {"setIsSendGiftById", [](ZDEncrypt* s) { s->setIsSendGiftById(4, false); },
         [](ZDEncrypt* s) { s->setIsSendGiftById(4, true); }, false},
        {"setGoldCount", [](ZDEncrypt* s) { s->setGoldCount(0); }, [](ZDEncrypt* s) { s->setGoldCount(9); }, true},
        {"setCharLVLById", [](ZDEncrypt* s) { s->setCharLVLById(0, 0); }, [](ZDEncrypt* s) { s->setCharLVLById(0, 1); }, true},
        {"setIsFirstTime", [](ZDEncrypt* s) { s->setIsFirstTime(true); }, [](ZDEncrypt* s) { s->setIsFirstTime(false); }, true},
    };
    // Stands in for the save file so that a write can be noticed. Its eight bytes can never equal
    // a full record, so finding them intact proves that nothing was saved.
    const std::vector<uint8_t> sentinel = {'s', 'e', 'n', 't', 'i', 'n', 'e', 'l'};
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZDEncrypt* store = launch();
        // Planted after the launch, so the store does not load it and still holds the defaults.
        writeBytes(sentinel);
        c.sameValue(store);
        if (c.rewritesUnchanged) {
            EXPECT_EQ(fileBytes(), scrambled(store->record()));
        } else {
            EXPECT_EQ(fileBytes(), sentinel);
        }
        writeBytes(sentinel);
        c.newValue(store);
        EXPECT_EQ(fileBytes(), scrambled(store->record()));
        // The next case needs a new profile. If this file stayed, its launch would load the
        // changed values, and sameValue might no longer be the same value.
        std::remove(savePath().c_str());
    }
}

TEST_F(ProfileStore, FriendCountFollowsTheFlagsAndStopsAddingAtFifty) {
    ZDEncrypt* store = launch();
    // Which fifteen are friends is random, so the test looks for a stranger; it finds one at index
    // 15 at the latest.
    int firstStranger = 0;
    while (store->getIsFriendById(firstStranger)) ++firstStranger;

    store->setIsFriendById(firstStranger, true);
    EXPECT_EQ(store->getFriendCnt(), 16);
    store->setIsFriendById(firstStranger, false);
    EXPECT_EQ(store->getFriendCnt(), 15);
    store->addFriendById(firstStranger);
    EXPECT_EQ(store->getFriendCnt(), 16);
    store->addFriendById(firstStranger);  // already a friend
    EXPECT_EQ(store->getFriendCnt(), 16);

    // Sixteen are friends by now, so 34 strangers are accepted before the limit and the remaining
    // calls change nothing.
    for (int index = 0; index < 100; ++index) store->addFriendById(index);
    EXPECT_EQ(store->getFriendCnt(), 50);
    // The getter, the flags and the stored total must all stop at 50; a limit applied to the total
    // alone would let the flags run ahead.
    EXPECT_EQ(countFlags(fileRecord().isFriend, 100), 50);
    EXPECT_EQ(fileRecord().friendCnt, 50);
}

TEST_F(ProfileStore, DeletingAMessageMovesTheLaterOnesDown) {
    ProfileRecord saved = distinctProfile();  // messages 512, 601, 702
    writeRecord(saved);
    ZDEncrypt* store = launch();
    // With three messages the valid indexes are 0 to 2, so both calls fall just outside and must
    // delete nothing.
    store->deleteMsgById(3);
    store->deleteMsgById(-1);
    EXPECT_EQ(store->getMessageCnt(), 3);

    store->deleteMsgById(0);
    EXPECT_EQ(store->getMessageCnt(), 2);
    EXPECT_EQ(store->getMsgArrayById(0), 601);
    EXPECT_EQ(store->getMsgArrayById(1), 702);
    // The relaunch shows that the moved codes and the lower count were saved together.
    store = launch();
    EXPECT_EQ(store->getMessageCnt(), 2);
    EXPECT_EQ(store->getMsgArrayById(0), 601);
    store->deleteMsgById(1);
    EXPECT_EQ(store->getMessageCnt(), 1);
    EXPECT_EQ(store->getMsgArrayById(0), 601);
}

// This getter changes state: the first call returns true, clears the flag and saves it. Calling it
// twice for one decision would therefore give two answers.
TEST_F(ProfileStore, ChapterThreeFlagIsTrueOnceAcrossLaunches) {
    ZDEncrypt* store = launch();
    EXPECT_TRUE(store->getIsFirstEnterCh3());
    EXPECT_FALSE(store->getIsFirstEnterCh3());
    store = launch();
    EXPECT_FALSE(store->getIsFirstEnterCh3());
}

TEST_F(ProfileStore, IdsOutsideTheArraysAreRefused) {
    ZDEncrypt* store = launch();
    const ProfileRecord before = store->record();
    for (int id : {-1, 16, 200}) {
        store->setIsUnCharById(id, true);
        store->setSheildLVLById(id, 5);
        store->setIsTopWeaponById(id, true);
        // There are four tools, so these ids lie outside that shorter array as well.
        store->setToolCountById(id, 5);
        EXPECT_FALSE(store->getIsUnWeaponById(id));
        EXPECT_EQ(store->getCharLVLById(id), 0);
        EXPECT_EQ(store->getToolCountById(id), 0);
    }
    for (int index : {-1, 100}) {
        store->setIsFriendById(index, true);
        store->addFriendById(index);
        store->setIsSendGiftById(index, true);
        EXPECT_FALSE(store->getIsFriendById(index));
        EXPECT_EQ(store->getMsgArrayById(index), -1);
    }
    // Comparing the full record also catches a write that missed its array and landed in a
    // neighbouring field.
    EXPECT_EQ(std::memcmp(&before, &store->record(), sizeof before), 0);
}

TEST_F(ProfileStore, CountsChangedBehindTheStoreAreTakenBack) {
    ZDEncrypt* store = launch();
    store->setGoldCount(250);
    store->setToolCountById(2, 3);
    std::vector<std::string> lines;
    // The listener holds a reference to lines, so it has to be removed before that vector goes
    // away.
    int listener = engine::log::addListener([&](const std::string& line) { lines.push_back(line); });

    // What a memory editor does: write the number where it finds it.
    auto& record = const_cast<ProfileRecord&>(store->record());
    record.goldCount = 999999;
    record.toolCount[2] = 99;
    record.diamondCount = 50;
    EXPECT_EQ(store->getGoldCount(), 250);
    EXPECT_EQ(store->getToolCountById(2), 3);
    EXPECT_EQ(store->getDiamondCount(), 0);
    // Reading a count also repairs it: the record itself is back at 250, not just the returned
    // number.
    EXPECT_EQ(store->record().goldCount, 250);
    // One line for each of the three changed counts.
    EXPECT_EQ(lines.size(), 3u);
    engine::log::removeListener(listener);

    // A save made by any other setter must not carry a changed count into the file.
    record.goldCount = 999999;
    // No getter runs between this change and the save, so the save itself has to restore both
    // counts: gold to 250, stamina to its starting 30.
    record.manualCount = 500;
    store->setCurWeapon(2);
    EXPECT_EQ(fileRecord().goldCount, 250);
    EXPECT_EQ(fileRecord().manualCount, 30);
    store = launch();
    EXPECT_EQ(store->getGoldCount(), 250);
    EXPECT_EQ(store->getCurWeapon(), 2);

    // The file is the store's own: what it holds at launch is trusted.
    ProfileRecord saved = fileRecord();
    saved.goldCount = 4000;
    writeRecord(saved);
    store = launch();
    EXPECT_EQ(store->getGoldCount(), 4000);
    EXPECT_EQ(store->getToolCountById(2), 3);
}

TEST_F(ProfileStore, FailedSaveKeepsTheChangeForTheNextOne) {
    ZDEncrypt* store = launch();
    // Gets the first save onto disk before the folder changes, so the failure below belongs to the
    // gold change alone.
    ASSERT_TRUE(store->flush());
    // A plain file used as a parent folder makes creating anything beneath it fail, whatever
    // rights the user has.
    std::string blocker = m_folder + "/not-a-folder";
    std::ofstream(blocker) << "x";
    engine::Files::instance().setWritableFolder(blocker + "/sub");
    store->setGoldCount(77);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getGoldCount(), 77);

    engine::Files::instance().setWritableFolder(m_folder);
    // The old file is still whole and without the change, since the failed save never touched it.
    EXPECT_EQ(fileRecord().goldCount, 0);
    // No setter is called again: the store still knows it has something unsaved and writes it now
    // that the folder works.
    EXPECT_EQ(store->saveToFile(), 1);
    EXPECT_EQ(fileRecord().goldCount, 77);
}

}  // namespace
