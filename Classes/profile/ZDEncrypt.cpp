/*
 * Holds the player's progress as one plain ProfileRecord in memory and hands a scrambled copy of
 * all of it to a ProfileSaver when something changes. Getters read the record; setters change it
 * and end in saveToFile(), which does nothing once saving is off or the store is detached. Gold,
 * diamonds, stamina and tool counts also pass through m_guard, so a new value has to be sealed
 * before the next save checks it. initFromFile() has to run before the first setter, since a save
 * made earlier would submit the constructor's defaults to the player's save path.
 */
#include "profile/ZDEncrypt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileRanges.h"

namespace {

ZDEncrypt* g_instance = nullptr;
// Kept outside the instance so that it outlives it: a store created after shutDown() reads it and
// starts detached.
bool g_shut = false;

// The kind fills the last decimal digit of a message code, so a kind above 9 would run into the
// robot id.
constexpr int kGiftKind = 2;
constexpr int kRequestKind = 1;
constexpr int kRequestOdds = 20;  // a non-friend asks with a chance of 1 in 20 per day

}  // namespace

// Creates the store on first use. A detached store still takes changes in memory; isSaving() is
// false for it, so saveToFile() returns before a saver is made.
ZDEncrypt* ZDEncrypt::getInstance() {
    if (!g_instance) {
        g_instance = new ZDEncrypt();
        g_instance->m_bDetached = g_shut;
    }
    return g_instance;
}

// Deleting the store waits for its saver, if it has one, to write what is pending and join its
// thread, so a store opened next reads the finished file. Pointers from an earlier getInstance()
// are invalid afterwards.
void ZDEncrypt::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
    g_shut = false;
}

void ZDEncrypt::shutDown() {
    destroyInstance();
    // Set after destroyInstance(), which clears the flag; in the other order the next
    // getInstance() would open a saving store.
    g_shut = true;
}

bool ZDEncrypt::isShut() { return g_shut; }

// The counts are sealed at once because their getters go through the guard even when no file has
// been read yet.
ZDEncrypt::ZDEncrypt() : m_record(ProfileRecord::makeNew(engine::WallClock::now())) {
    m_guard.sealAll(m_record);
}

std::string ZDEncrypt::savePath() {
    return engine::Files::instance().writableFolder() + ProfileFile::kFileName;
}

void ZDEncrypt::initConfig() { initFromFile(); }

// True means a file was loaded. False covers both a missing and an unreadable file, and the record
// then keeps its defaults. When the folder is busy the file is still read, so the player sees
// their progress although changes to it are not written.
bool ZDEncrypt::initFromFile() {
    std::string path = savePath();
    const std::string folder = engine::Files::instance().writableFolder();
    if (m_lock.acquire(folder + ProfileFile::kLockName) == ProfileLock::State::Busy) {
        stopSaving("the data folder " + folder + " is in use by another copy of the game");
    } else {
        // Only the folder's holder sweeps: another copy's temporary file may be mid-write.
        ProfileFile::removeLeftovers(path);
    }
    // Lay the file over the scrambled defaults, so whatever a short file lacks stays a default.
    uint8_t bytes[ProfileRecord::kBytes];
    std::memcpy(bytes, &m_record, sizeof bytes);
    encode(bytes);
    ProfileFile::ReadResult result = ProfileFile::readPrefix(path, bytes, sizeof bytes);
    if (result.status == ProfileFile::ReadStatus::Missing) {
        // With the folder held by another copy this returns 0 and no file is created.
        saveToFile();
        return false;
    }
    if (result.status == ProfileFile::ReadStatus::Failed) {
        // A save the player cannot see now is still their progress: playing on must not replace it.
        stopSaving("the save " + path + " cannot be read (" + result.error + "); it is left as it is");
        return false;
    }
    // A different size is logged but not refused: a short file fills the front of the record, a
    // longer one is read up to the record's size. The next save writes exactly sizeof bytes again.
    if (result.fileSize != sizeof bytes) {
        engine::log::write("profile: \"%s\" has %zu bytes instead of %zu; read %zu of them",
                           path.c_str(), result.fileSize, sizeof bytes, result.bytesRead);
    }
    std::memcpy(&m_record, bytes, sizeof bytes);
    // The order matters: the repair needs plain values, and sealing has to come last so that the
    // seals match the clamped counts.
    decode();
    repairLoadedRecord();
    m_guard.sealAll(m_record);
    return true;
}

// The first reason wins: with a busy folder and an unreadable save, only the busy folder is
// reported. Nothing sets m_bSaving back to true, so it lasts as long as this store.
void ZDEncrypt::stopSaving(const std::string& reason) {
    if (!m_bSaving) return;
    m_bSaving = false;
    engine::log::write("profile: progress will not be saved: %s", reason.c_str());
    std::fprintf(stderr, "quillmoor: progress will not be saved: %s\n", reason.c_str());
}

void ZDEncrypt::repairLoadedRecord() {
    // getUsername() hands this array out as a C string, and a damaged file may hold no terminator.
    m_record.userName[ProfileRecord::kNameBytes - 1] = '\0';
    // A damaged file is played with its values in range; the file is rewritten at the next change.
    ProfileRanges::clampLoaded(m_record);
    // Friend changes move the count with the flags; a count that disagrees with them would drift
    // with every change and could overflow, so it is taken from the flags.
    int32_t friends = 0;
    // Any nonzero byte counts as one friend, just as flagOf() reads it. A file claiming 12 friends
    // with 9 flags set ends up with 9.
    for (uint8_t flag : m_record.isFriend) friends += flag != 0;
    if (m_record.friendCnt != friends) {
        engine::log::write("profile: friend count %d, but %d friends", m_record.friendCnt, friends);
        m_record.friendCnt = friends;
    }
}

// A result of 1 means handed over, not written; flush() tells whether the write worked.
int ZDEncrypt::saveToFile() {
    if (!isSaving()) return 0;
    // Checked before the copy below, because that copy is what goes to the file. The scrambling is
    // done on the copy, so m_record stays readable.
    m_guard.verifyAll(m_record);
    uint8_t bytes[ProfileRecord::kBytes];
    std::memcpy(bytes, &m_record, sizeof bytes);
    encode(bytes);
    // Made at the first save, so a store that saves nothing starts no thread.
    if (!m_saver) m_saver = std::make_unique<ProfileSaver>();
    m_saver->submit(savePath(), bytes);
    return 1;
}

// Without a saver nothing has been submitted, so there is nothing to wait for and the answer is
// true. With saving off it is false, since the file does not hold the changes.
bool ZDEncrypt::flush() {
    if (!isSaving()) return false;
    return !m_saver || m_saver->flush();
}

void ZDEncrypt::flushIfOpen() {
    // Tests the pointer instead of calling getInstance(), which would create a store just to flush
    // it.
    if (g_instance) g_instance->flush();
}

// Both directions call the same ProfileFile::scramble, so loading relies on a second pass
// restoring the bytes of the first.
void ZDEncrypt::encode(uint8_t* buffer) const { ProfileFile::scramble(buffer, ProfileRecord::kBytes); }

void ZDEncrypt::decode() {
    ProfileFile::scramble(reinterpret_cast<uint8_t*>(&m_record), ProfileRecord::kBytes);
}

const char* ZDEncrypt::getUsername() const { return m_record.userName; }

int8_t ZDEncrypt::getCurChapterLvl() const { return m_record.curChapterLvl; }

void ZDEncrypt::setCurChapterLvl(int8_t floor) {
    m_record.curChapterLvl = floor;
    saveToFile();
}

int8_t ZDEncrypt::getCurCharacter() const { return m_record.character.current; }
void ZDEncrypt::setCurCharacter(int8_t id) { setCurrent(m_record.character.current, id); }
int8_t ZDEncrypt::getCurShield() const { return m_record.shield.current; }
void ZDEncrypt::setCurShield(int8_t id) { setCurrent(m_record.shield.current, id); }
int8_t ZDEncrypt::getCurWeapon() const { return m_record.weapon.current; }
void ZDEncrypt::setCurWeapon(int8_t id) { setCurrent(m_record.weapon.current, id); }

// The reference points into m_record, which lets the three equipment kinds share this. Choosing
// the current id again causes no save.
void ZDEncrypt::setCurrent(int8_t& current, int8_t id) {
    if (current == id) return;
    current = id;
    saveToFile();
}

// The guard knows a count by its byte offset, so the field must lie inside m_record; a reference
// to a copy would give a meaningless offset. toolCount[3], for example, sits 12 bytes after
// toolCount[0].
int ZDEncrypt::guardedCount(int32_t& field) {
    size_t offset = static_cast<size_t>(reinterpret_cast<uint8_t*>(&field) -
                                        reinterpret_cast<uint8_t*>(&m_record));
    return m_guard.verified(m_record, offset);
}

void ZDEncrypt::setGuardedCount(int32_t& field, int value) {
    size_t offset = static_cast<size_t>(reinterpret_cast<uint8_t*>(&field) -
                                        reinterpret_cast<uint8_t*>(&m_record));
    field = value;
    // Sealed before saving, because saveToFile() verifies every seal and would otherwise compare
    // the new value with the old one.
    m_guard.seal(offset, value);
    saveToFile();
}

int ZDEncrypt::getGoldCount() { return guardedCount(m_record.goldCount); }
void ZDEncrypt::setGoldCount(int gold) { setGuardedCount(m_record.goldCount, gold); }
int ZDEncrypt::getDiamondCount() { return guardedCount(m_record.diamondCount); }
void ZDEncrypt::setDiamondCount(int diamonds) { setGuardedCount(m_record.diamondCount, diamonds); }
int ZDEncrypt::getManualCount() { return guardedCount(m_record.manualCount); }
void ZDEncrypt::setManualCount(int stamina) { setGuardedCount(m_record.manualCount, stamina); }

// An unknown tool reads as 0, the same as a tool the player has run out of; the log tells them
// apart.
int ZDEncrypt::getToolCountById(int toolId) {
    if (toolId < 0 || toolId >= ProfileRecord::kTools) {
        engine::log::write("profile: no tool %d", toolId);
        return 0;
    }
    return guardedCount(m_record.toolCount[toolId]);
}

void ZDEncrypt::setToolCountById(int toolId, int count) {
    if (toolId < 0 || toolId >= ProfileRecord::kTools) {
        engine::log::write("profile: no tool %d", toolId);
        return;
    }
    setGuardedCount(m_record.toolCount[toolId], count);
}

float ZDEncrypt::getMusicVolume() const { return m_record.musicVolume; }

void ZDEncrypt::setMusicVolume(float volume) {
    m_record.musicVolume = volume;
    saveToFile();
}

float ZDEncrypt::getSoundVolume() const { return m_record.soundVolume; }

void ZDEncrypt::setSoundVolume(float volume) {
    m_record.soundVolume = volume;
    saveToFile();
}

uint32_t ZDEncrypt::getLastManualTime() const { return m_record.lastManualTime; }

void ZDEncrypt::setLastManualTime(uint32_t seconds) {
    m_record.lastManualTime = seconds;
    saveToFile();
}

int ZDEncrypt::getLastManualCnt() const { return m_record.lastManualCnt; }

void ZDEncrypt::setLastManualCnt(int seconds) {
    m_record.lastManualCnt = seconds;
    saveToFile();
}

bool ZDEncrypt::getIsFirstTime() const { return m_record.isFirstTime != 0; }

void ZDEncrypt::setIsFirstTime(bool flag) {
    m_record.isFirstTime = flag;
    saveToFile();
}

bool ZDEncrypt::getIsEndlessManual() const { return m_record.isEndlessManual != 0; }

void ZDEncrypt::setIsEndlessManual(bool flag) {
    m_record.isEndlessManual = flag;
    saveToFile();
}

bool ZDEncrypt::getIsFirstEnterEquip() const { return m_record.isFirstEnterEquip != 0; }

void ZDEncrypt::setIsFirstEnterEquip(bool flag) {
    m_record.isFirstEnterEquip = flag;
    saveToFile();
}

// Asking uses the flag up, so a call made just to look would take the one true answer from the
// caller that needs it.
bool ZDEncrypt::getIsFirstEnterCh3() {
    if (!m_record.isFirstEnterCh3) return false;
    m_record.isFirstEnterCh3 = 0;
    saveToFile();
    return true;
}

bool ZDEncrypt::isItemId(int id) { return id >= 0 && id < ItemSlots::kSlots; }

bool ZDEncrypt::isRobotIndex(int index) { return index >= 0 && index < ProfileRecord::kRobots; }

// The item and robot arrays differ in length, so the caller passes the range check that belongs to
// its array.
bool ZDEncrypt::flagOf(const uint8_t* flags, int id, bool (*valid)(int)) const {
    if (!valid(id)) {
        engine::log::write("profile: index %d out of range", id);
        return false;
    }
    return flags[id] != 0;
}

// Checks against the item slots, which is why the robot flags have setters with a range check of
// their own.
void ZDEncrypt::setFlag(uint8_t* flags, int id, bool flag) {
    if (!isItemId(id)) {
        engine::log::write("profile: item %d out of range", id);
        return;
    }
    flags[id] = flag;
    saveToFile();
}

int8_t ZDEncrypt::levelOf(const ItemSlots& slots, int id) const {
    if (!isItemId(id)) {
        engine::log::write("profile: item %d out of range", id);
        return 0;
    }
    return slots.level[id];
}

void ZDEncrypt::setLevel(ItemSlots& slots, int id, int8_t level) {
    if (!isItemId(id)) {
        engine::log::write("profile: item %d out of range", id);
        return;
    }
    slots.level[id] = level;
    saveToFile();
}

bool ZDEncrypt::getIsUnCharById(int id) const { return flagOf(m_record.character.unlocked, id, isItemId); }
void ZDEncrypt::setIsUnCharById(int id, bool flag) { setFlag(m_record.character.unlocked, id, flag); }
bool ZDEncrypt::getIsTopCharById(int id) const { return flagOf(m_record.character.top, id, isItemId); }
void ZDEncrypt::setIsTopCharById(int id, bool flag) { setFlag(m_record.character.top, id, flag); }
int8_t ZDEncrypt::getCharLVLById(int id) const { return levelOf(m_record.character, id); }
void ZDEncrypt::setCharLVLById(int id, int8_t level) { setLevel(m_record.character, id, level); }

bool ZDEncrypt::getIsUnSheildById(int id) const { return flagOf(m_record.shield.unlocked, id, isItemId); }
void ZDEncrypt::setIsUnSheildById(int id, bool flag) { setFlag(m_record.shield.unlocked, id, flag); }
bool ZDEncrypt::getIsTopSheildById(int id) const { return flagOf(m_record.shield.top, id, isItemId); }
void ZDEncrypt::setIsTopSheildById(int id, bool flag) { setFlag(m_record.shield.top, id, flag); }
int8_t ZDEncrypt::getSheildLVLById(int id) const { return levelOf(m_record.shield, id); }
void ZDEncrypt::setSheildLVLById(int id, int8_t level) { setLevel(m_record.shield, id, level); }

bool ZDEncrypt::getIsUnWeaponById(int id) const { return flagOf(m_record.weapon.unlocked, id, isItemId); }
void ZDEncrypt::setIsUnWeaponById(int id, bool flag) { setFlag(m_record.weapon.unlocked, id, flag); }
bool ZDEncrypt::getIsTopWeaponById(int id) const { return flagOf(m_record.weapon.top, id, isItemId); }
void ZDEncrypt::setIsTopWeaponById(int id, bool flag) { setFlag(m_record.weapon.top, id, flag); }
int8_t ZDEncrypt::getWeaponLVLById(int id) const { return levelOf(m_record.weapon, id); }
void ZDEncrypt::setWeaponLVLById(int id, int8_t level) { setLevel(m_record.weapon, id, level); }

int ZDEncrypt::getFriendCnt() const { return m_record.friendCnt; }

bool ZDEncrypt::getIsFriendById(int index) const { return flagOf(m_record.isFriend, index, isRobotIndex); }

void ZDEncrypt::setIsFriendById(int index, bool flag) {
    if (!isRobotIndex(index)) {
        engine::log::write("profile: no robot %d", index);
        return;
    }
    // Keeps the count in step with the flags: with 5 friends, setting a new one gives 6, and
    // setting the same one again leaves 6.
    if ((m_record.isFriend[index] != 0) == flag) return;
    m_record.friendCnt += flag ? 1 : -1;
    m_record.isFriend[index] = flag;
    saveToFile();
}

// A full list or an existing friend is passed over without a log line, so a caller that must know
// compares getFriendCnt() before and after.
void ZDEncrypt::addFriendById(int index) {
    if (!isRobotIndex(index)) {
        engine::log::write("profile: no robot %d", index);
        return;
    }
    if (m_record.friendCnt >= ProfileRecord::kMaxFriends || m_record.isFriend[index]) return;
    m_record.isFriend[index] = 1;
    ++m_record.friendCnt;
    saveToFile();
}

bool ZDEncrypt::getIsSendGiftById(int index) const {
    return flagOf(m_record.isSendGift, index, isRobotIndex);
}

void ZDEncrypt::setIsSendGiftById(int index, bool flag) {
    if (!isRobotIndex(index)) {
        engine::log::write("profile: no robot %d", index);
        return;
    }
    if ((m_record.isSendGift[index] != 0) == flag) return;
    m_record.isSendGift[index] = flag;
    saveToFile();
}

int ZDEncrypt::getMessageCnt() const { return m_record.messageCnt; }

// The range is that of the whole array, so callers walk up to getMessageCnt() to stay on current
// messages; -1 marks a position outside the array.
int ZDEncrypt::getMsgArrayById(int position) const {
    if (position < 0 || position >= ProfileRecord::kMessages) {
        engine::log::write("profile: no message position %d", position);
        return -1;
    }
    return m_record.messages[position];
}

void ZDEncrypt::deleteMsgById(int position) {
    int count = m_record.messageCnt;
    if (position < 0 || position >= count) {
        engine::log::write("profile: no message at %d of %d", position, count);
        return;
    }
    // Closes the gap: with 5 messages, deleting position 1 moves 5 - 1 - 1 = 3 codes from 2..4 to
    // 1..3. Later messages change position, so a loop that deletes several should run from the
    // end. Deleting the last one moves nothing.
    std::memmove(&m_record.messages[position], &m_record.messages[position + 1],
                 sizeof(int32_t) * static_cast<size_t>(count - position - 1));
    m_record.messageCnt = count - 1;
    saveToFile();
}

// Drops the code when the list is full and does not save; the caller saves once after its last
// message.
void ZDEncrypt::appendMessage(int code) {
    if (m_record.messageCnt >= ProfileRecord::kMessages) return;
    m_record.messages[m_record.messageCnt++] = code;
}

void ZDEncrypt::randMsgFromFriendList() {
    // Tested before getIsNewDay(), which stamps the day: with a nearly full list the day stays
    // unused, and a later call can still bring messages once some are deleted.
    if (m_record.messageCnt >= ProfileRecord::kMessages - 1) return;
    if (!getIsNewDay()) return;
    for (int index = 0; index < ProfileRecord::kRobots; ++index) {
        // Index 16 is robot 17 and gives 170, so its gift is 172 and its friend request 171.
        int code = (index + 1) * 10;
        if (m_record.isFriend[index]) {
            // Each friend sends with a chance of friendCnt percent, so gifts grow with the square
            // of the count: 10 friends bring about 1 a day, 30 friends about 9.
            if (lrand48() % 100 < m_record.friendCnt) appendMessage(code + kGiftKind);
        } else if (m_record.friendCnt < ProfileRecord::kMaxFriends) {
            if (lrand48() % kRequestOdds == 0) appendMessage(code + kRequestKind);
        }
    }
    // getIsNewDay() has already saved the stamp, but before the messages were added; this save
    // carries them.
    saveToFile();
}

// Tests for a different day, not a later one, so a clock set back also starts a new day. The gift
// marks are cleared here, which opens every robot for a gift again. The first caller of the day
// gets the true, so a call ahead of randMsgFromFriendList() leaves that without messages until the
// next day.
bool ZDEncrypt::getIsNewDay() {
    int32_t today = dayNumberOf(engine::WallClock::now());
    if (today == m_record.lastDay) return false;
    std::memset(m_record.isSendGift, 0, sizeof m_record.isSendGift);
    m_record.lastDay = today;
    saveToFile();
    return true;
}

// Has its own stamp, so asking here does not use up the answer of getIsNewDay(), and the gift
// marks stay as they are.
bool ZDEncrypt::getIsNewExitDay() {
    int32_t today = dayNumberOf(engine::WallClock::now());
    if (today == m_record.lastExitDay) return false;
    m_record.lastExitDay = today;
    saveToFile();
    return true;
}
