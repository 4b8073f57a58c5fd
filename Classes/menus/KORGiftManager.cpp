/*
 * Decides which gift overlay to offer and writes the granted gifts to the profile. The offer side
 * maps the current floor to a pack, drops packs whose items are already owned, and creates the
 * overlay or returns null. The grant side splits each item code into type and id, then unlocks,
 * equips, counts or raises. Pack numbers are one-based in the floor rules but zero-based in the
 * table, so callers subtract 1. The kind of the last upgrade offer is the only state kept here;
 * the rest is read from the profile.
 */
#include "menus/KORGiftManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "menus/KORFgGiftBuy.h"
#include "menus/KORFgGiftUpdate.h"
#include "menus/KORGiftScene.h"
#include "profile/ZDEncrypt.h"

// Shared by all calls and starts at 0, the shield kind, so a shield cannot be the first upgrade
// offered.
int KORGiftManager::m_iLastUpdateId = 0;

namespace {

// Each entry holds item codes, tool counts for the same slots, a bonus, and whether that bonus is
// diamonds. A code is type times 10 plus id: the first pack gives character 1, weapon 1 and 4000
// gold. Code 0 marks an empty slot.
const std::array<KORGiftPack, KORGiftManager::kPackCount> kPacks = {{
    {{21, 11, 0, 0}, {0, 0, 0, 0}, 4000, false},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {{15, 0, 0, 0}, {0, 0, 0, 0}, 20, true},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {{3, 0, 0, 0}, {0, 0, 0, 0}, 20, true},
    {{24, 0, 0, 0}, {0, 0, 0, 0}, 20, true},
    {{30, 31, 32, 0}, {2, 2, 2, 0}, 1000, false},
    {{30, 32, 33, 0}, {1, 1, 1, 0}, 10, true},
    {{30, 32, 33, 0}, {2, 2, 2, 0}, 0, false},
    {{33, 31, 0, 0}, {5, 1, 0, 0}, 0, false},
    {{33, 30, 0, 0}, {1, 1, 0, 0}, 1000, false},
}};

// Levels per item id, by kind (shield, weapon, character).
constexpr int kShieldLevels[] = {20, 30, 40, 40};
constexpr int kWeaponLevels[] = {20, 30, 30, 40, 40, 40, 40};
constexpr int kCharacterLevels[] = {20, 30, 30, 40, 40};

// N comes from the table itself, so the range check follows when a table grows. An unknown id has
// 0 levels.
template <size_t N>
int levelOf(const int (&levels)[N], int id) {
    return id >= 0 && id < static_cast<int>(N) ? levels[id] : 0;
}

// Floor packs by floor index (0-based): the pack number + 1, as the rules count them.
int floorPackNumber(int floor) {
    // The result is one more than the table index: floor 9 gives 3, which is kPacks[2]. Floors
    // between the ranges, such as 7, 15, 16 and 24, have no pack.
    if (floor >= 1 && floor <= 6) return 1;
    if (floor >= 8 && floor <= 14) return 3;
    if (floor >= 17 && floor <= 23) return 5;
    if (floor >= 25 && floor <= 31) return 6;
    return 0;
}

ZDEncrypt* profile() { return ZDEncrypt::getInstance(); }

}  // namespace

int KORGiftPack::filledSlots() const {
    // Counting stops at the first empty slot, so a pack must be filled from the left without gaps;
    // {21, 11, 0, 0} gives 2.
    int n = 0;
    while (n < static_cast<int>(items.size()) && items[n] > 0) ++n;
    return n;
}

const KORGiftPack& KORGiftManager::packById(int pack) {
    // Static, because a reference to it is returned. Granting this empty pack gives no items and
    // adds 0 gold.
    static const KORGiftPack kEmpty{{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false};
    if (pack < 0 || pack >= kPackCount) return kEmpty;
    return kPacks[pack];
}

int KORGiftManager::levelCount(int type, int id) {
    switch (type) {
        case kShield: return levelOf(kShieldLevels, id);
        case kWeapon: return levelOf(kWeaponLevels, id);
        case kCharacter: return levelOf(kCharacterLevels, id);
        default: return 0;
    }
}

// Returns -1 for the free pack of a first game, 0 for no pack, and otherwise the pack index plus
// 1. Callers must sort out the first two before subtracting.
int KORGiftManager::getGiftIdByCurCh() {
    const int floor = profile()->getCurChapterLvl();
    if (floor == 0) return profile()->getIsFirstTime() ? -1 : 0;
    return floorPackNumber(floor);
}

bool KORGiftManager::ownsItem(int code) {
    const int type = code / 10, id = code % 10;
    switch (type) {
        // Code 0 counts as owned, so an empty slot never keeps a pack on offer.
        case kShield: return code == 0 || profile()->getIsUnSheildById(id);
        case kWeapon: return profile()->getIsUnWeaponById(id);
        case kCharacter: return profile()->getIsUnCharById(id);
        default: return true;
    }
}

bool KORGiftManager::getIsShowGift(int pack) {
    // Packs from index 6 on hold only tools, which can be given repeatedly, so ownership does not
    // matter. Earlier packs are offered while either of their first two items is still missing.
    if (pack > 5) return true;
    const KORGiftPack& gift = packById(pack);
    return !ownsItem(gift.items[0]) || !ownsItem(gift.items[1]);
}

KORFgGiftBase* KORGiftManager::giftById(int n) {
    if (n <= 0 || !getIsShowGift(n - 1)) return nullptr;
    return KORFgGiftBuy::create(n - 1);
}

KORFgGiftBase* KORGiftManager::getGiftByCurChapter() {
    const int n = getGiftIdByCurCh();
    if (n == -1) return getFreeGift(0);
    return giftById(n);
}

// Tells whether this floor's pack holds an item of the kind, without building an overlay. The free
// first-game pack is not considered, because its -1 is turned away here.
bool KORGiftManager::getIsContainCurItem(int kind) {
    const int n = getGiftIdByCurCh();
    if (n <= 0 || !getIsShowGift(n - 1)) return false;
    const KORGiftPack& gift = packById(n - 1);
    for (int slot = 0; slot < gift.filledSlots(); ++slot)
        if (gift.items[slot] / 10 == kind) return true;
    return false;
}

// Only 0 and 2 name a free pack; other values give null. The profile flags are read but not
// changed here.
KORFgGiftBase* KORGiftManager::getFreeGift(int k) {
    if (k == 0) return profile()->getIsFirstTime() ? KORFgGiftBuy::create(kFirstGamePack) : nullptr;
    if (k != 2 || !profile()->record().isFirstEnterCh3) return nullptr;
    // Only over a running floor with nothing else open; otherwise the next coin asks again.
    if (!KORGiftScene::canOpenFreePack()) return nullptr;
    return KORFgGiftBuy::create(kThirdFloorPack);
}

KORFgGiftBase* KORGiftManager::getExitGift() { return KORFgGiftBuy::create(kExitPack); }

KORFgGiftBase* KORGiftManager::getToolLayer(bool isBomb) { return KORFgGiftBuy::create(isBomb ? kBombPack : kToolPack); }

KORFgGiftBase* KORGiftManager::getManualLayer() { return KORFgGiftUpdate::create(KORFgGiftUpdate::kStamina, 0, 0); }

KORFgGiftBase* KORGiftManager::getGoldLayer() { return KORFgGiftUpdate::create(KORFgGiftUpdate::kGold, 0, 0); }

KORFgGiftBase* KORGiftManager::getBulletLayer() { return KORFgGiftUpdate::create(KORFgGiftUpdate::kBullet, 0, 0); }

// Picks a kind by floor, avoiding the kind offered last. Floors 5, 9 and 13 prefer the character;
// other odd floors give the shield, even ones the weapon. On floor 9 after a character offer, the
// choice falls through to the shield.
KORFgGiftBase* KORGiftManager::getUpdateCurItem() {
    const int floor = profile()->getCurChapterLvl();
    if (floor <= 3) return nullptr;
    int kind = -1;
    if ((floor - 5) % 4 == 0 && m_iLastUpdateId != kCharacter) kind = kCharacter;
    else if (floor % 2 == 1) kind = m_iLastUpdateId == kShield ? -1 : kShield;
    else kind = m_iLastUpdateId == kWeapon ? -1 : kWeapon;
    // The floor's kind was also the last one offered, so this floor has no offer.
    if (kind < 0) return nullptr;

    int id = 0, level = 0;
    switch (kind) {
        case kShield:
            id = profile()->getCurShield();
            level = profile()->getSheildLVLById(id);
            break;
        case kWeapon:
            id = profile()->getCurWeapon();
            level = profile()->getWeaponLVLById(id);
            break;
        default:
            id = profile()->getCurCharacter();
            level = profile()->getCharLVLById(id);
            break;
    }
    // Levels count from 0, so an item with 20 levels is full at 19. Returning here leaves the last
    // kind as it was.
    if (level >= levelCount(kind, id) - 1) return nullptr;
    KORFgGiftBase* offer = KORFgGiftUpdate::create(kind, id, level);
    // Remembered only for an offer that was really created, so a failed one does not block its
    // kind next time.
    if (offer) m_iLastUpdateId = kind;
    return offer;
}

void KORGiftManager::updateByGiftId(int pack) {
    const KORGiftPack& gift = packById(pack);
    for (size_t slot = 0; slot < gift.items.size(); ++slot) {
        const int code = gift.items[slot];
        // Empty slots are skipped, so shield 0 cannot be given by a pack.
        if (code <= 0) continue;
        // Code 32 becomes type 3, id 2. Counts apply to tools only; equipment is unlocked, not
        // counted.
        updateByType(code / 10, code % 10, code / 10 == kTool ? gift.counts[slot] : 0);
    }
    if (gift.bonusIsDiamond) updateDiamond(gift.bonus);
    else updateGold(gift.bonus);
}

void KORGiftManager::updateByType(int type, int id, int count) {
    switch (type) {
        case kShield: updateShield(id); break;
        case kWeapon: updateWeapon(id); break;
        case kCharacter: updateCharacter(id); break;
        case kTool: updateTool(id, count); break;
        default: engine::log::write("gift: no item type %d", type); break;
    }
}

// Unlocks the shield and puts it on at once, replacing the one in use; weapons and characters work
// alike.
void KORGiftManager::updateShield(int id) {
    profile()->setIsUnSheildById(id, true);
    profile()->setCurShield(static_cast<int8_t>(id));
}

void KORGiftManager::updateWeapon(int id) {
    profile()->setIsUnWeaponById(id, true);
    profile()->setCurWeapon(static_cast<int8_t>(id));
}

void KORGiftManager::updateCharacter(int id) {
    profile()->setIsUnCharById(id, true);
    profile()->setCurCharacter(static_cast<int8_t>(id));
}

void KORGiftManager::updateTool(int id, int count) {
    profile()->setToolCountById(id, profile()->getToolCountById(id) + count);
}

void KORGiftManager::updateCurEquipItem(int kind, int id) {
    switch (kind) {
        case kShield: updateShieldLevel(id); break;
        case kWeapon: updateWeaponLevel(id); break;
        case kCharacter: updateCharacterLevel(id); break;
        default: engine::log::write("gift: no upgrade kind %d", kind); break;
    }
}

// Adds kLevelsRaised but stops at the top: with 20 levels, 18 becomes 19. A level at or past the
// top comes back unchanged, as does one of an unknown id, whose top is -1.
int KORGiftManager::raisedLevel(int type, int id, int level) {
    const int top = levelCount(type, id) - 1;
    return level < top ? std::min(level + kLevelsRaised, top) : level;
}

void KORGiftManager::updateShieldLevel(int id) {
    const int level = profile()->getSheildLVLById(id);
    const int raised = raisedLevel(kShield, id, level);
    // An unchanged level is not written back, so a full item causes no profile write.
    if (raised != level) profile()->setSheildLVLById(id, static_cast<int8_t>(raised));
}

void KORGiftManager::updateWeaponLevel(int id) {
    const int level = profile()->getWeaponLVLById(id);
    const int raised = raisedLevel(kWeapon, id, level);
    if (raised != level) profile()->setWeaponLVLById(id, static_cast<int8_t>(raised));
}

void KORGiftManager::updateCharacterLevel(int id) {
    const int level = profile()->getCharLVLById(id);
    const int raised = raisedLevel(kCharacter, id, level);
    if (raised != level) profile()->setCharLVLById(id, static_cast<int8_t>(raised));
}

void KORGiftManager::updateManual(int n) {
    // A gift fills up to 30 and never takes away what the shop gave beyond it.
    const int stamina = profile()->getManualCount();
    // With 12 stamina and a gift of 30 the sum of 42 is cut to 30.
    if (stamina < kFullStamina) profile()->setManualCount(std::min(stamina + n, kFullStamina));
}

void KORGiftManager::updateGold(int n) { profile()->setGoldCount(profile()->getGoldCount() + n); }

void KORGiftManager::updateDiamond(int n) { profile()->setDiamondCount(profile()->getDiamondCount() + n); }

void KORGiftManager::updateBullet() { KORGiftScene::refillBattleClip(); }
