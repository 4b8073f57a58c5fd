#pragma once
// The profile store: the one record of the player's progress, with the day rules and the robot
// friends and their messages. Every change hands the whole record to a saver thread, which writes
// the latest one; flush() waits for it where a loss would hurt (the floor's end, the background,
// the quit). A kill at any other moment loses only what changed since the last finished write.
// A save that is there but cannot be read, or a data folder held by another running copy, turns
// saving off for the run: the file is never replaced. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "profile/ProfileGuard.h"
#include "profile/ProfileLock.h"
#include "profile/ProfileRecord.h"
#include "profile/ProfileSaver.h"

class ZDEncrypt {
public:
    static ZDEncrypt* getInstance();
    static void destroyInstance();
    // The player quits: the store goes and stays shut for the rest of the run. Whatever still asks
    // for it while the game winds down gets a detached record that is never written, so the save
    // keeps what it had. destroyInstance() opens the store again.
    static void shutDown();
    static bool isShut();

    // Reads the save file at launch (and takes the data folder); a new installation writes its
    // defaults at once.
    void initConfig();
    bool initFromFile();
    // Hands the record to the saver: 1, or 0 when saving is off for this run.
    int saveToFile();
    // Waits until every change so far is written; true when the file holds them.
    bool flush();
    // The open store's flush, if a store is open.
    static void flushIfOpen();
    bool isSaving() const { return m_bSaving && !m_bDetached; }
    void encode(uint8_t* buffer) const;
    void decode();
    // Path of the save file in the writable folder.
    static std::string savePath();

    const char* getUsername() const;
    int8_t getCurChapterLvl() const;
    void setCurChapterLvl(int8_t floor);
    int8_t getCurCharacter() const;
    void setCurCharacter(int8_t id);
    int8_t getCurShield() const;
    void setCurShield(int8_t id);
    int8_t getCurWeapon() const;
    void setCurWeapon(int8_t id);

    int getGoldCount();
    void setGoldCount(int gold);
    int getDiamondCount();
    void setDiamondCount(int diamonds);
    int getManualCount();
    void setManualCount(int stamina);
    int getToolCountById(int toolId);
    void setToolCountById(int toolId, int count);

    float getMusicVolume() const;
    void setMusicVolume(float volume);
    float getSoundVolume() const;
    void setSoundVolume(float volume);
    uint32_t getLastManualTime() const;
    void setLastManualTime(uint32_t seconds);
    int getLastManualCnt() const;
    void setLastManualCnt(int seconds);
    bool getIsFirstTime() const;
    void setIsFirstTime(bool flag);
    bool getIsEndlessManual() const;
    void setIsEndlessManual(bool flag);
    bool getIsFirstEnterEquip() const;
    void setIsFirstEnterEquip(bool flag);
    // Read and clear: true once, then false for good.
    bool getIsFirstEnterCh3();

    bool getIsUnCharById(int id) const;
    void setIsUnCharById(int id, bool flag);
    bool getIsTopCharById(int id) const;
    void setIsTopCharById(int id, bool flag);
    int8_t getCharLVLById(int id) const;
    void setCharLVLById(int id, int8_t level);
    bool getIsUnSheildById(int id) const;
    void setIsUnSheildById(int id, bool flag);
    bool getIsTopSheildById(int id) const;
    void setIsTopSheildById(int id, bool flag);
    int8_t getSheildLVLById(int id) const;
    void setSheildLVLById(int id, int8_t level);
    bool getIsUnWeaponById(int id) const;
    void setIsUnWeaponById(int id, bool flag);
    bool getIsTopWeaponById(int id) const;
    void setIsTopWeaponById(int id, bool flag);
    int8_t getWeaponLVLById(int id) const;
    void setWeaponLVLById(int id, int8_t level);

    // Robots by index (robot id - 1, 0..99).
    int getFriendCnt() const;
    bool getIsFriendById(int index) const;
    void setIsFriendById(int index, bool flag);
    void addFriendById(int index);
    bool getIsSendGiftById(int index) const;
    void setIsSendGiftById(int index, bool flag);

    // Message codes: robot id * 10 + kind (1 friend request, 2 stamina gift).
    int getMessageCnt() const;
    int getMsgArrayById(int position) const;
    void deleteMsgById(int position);
    // Once per launch: on a new day, gifts from friends and requests from other robots.
    void randMsgFromFriendList();

    // Day rules: true (and stamped) the first time they are asked on a new UTC day.
    bool getIsNewDay();
    bool getIsNewExitDay();

    // The whole record as it is in memory and in the file.
    const ProfileRecord& record() const { return m_record; }

private:
    ZDEncrypt();

    static bool isItemId(int id);
    static bool isRobotIndex(int index);
    bool flagOf(const uint8_t* flags, int id, bool (*valid)(int)) const;
    void setFlag(uint8_t* flags, int id, bool flag);
    int8_t levelOf(const ItemSlots& slots, int id) const;
    void setLevel(ItemSlots& slots, int id, int8_t level);
    void setCurrent(int8_t& current, int8_t id);
    int guardedCount(int32_t& field);
    void setGuardedCount(int32_t& field, int value);
    void appendMessage(int code);
    void repairLoadedRecord();
    void stopSaving(const std::string& reason);

    ProfileRecord m_record;
    ProfileGuard m_guard;
    bool m_bDetached = false;
    bool m_bSaving = true;
    // The lock outlives the saver (members go in reverse order): the last write happens under it.
    ProfileLock m_lock;
    std::unique_ptr<ProfileSaver> m_saver;
};
