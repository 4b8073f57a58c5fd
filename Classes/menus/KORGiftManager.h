#pragma once
// The gift packs and offers: which pack a floor, a shortage or a passed floor brings, and what
// granting it puts into the profile. Every overlay it hands out carries tag 999 and is added by
// the caller at z-order 999.
#include <array>

#include "common/KORLayout.h"
#include "menus/KORFgGiftBase.h"

// Four item slots (code = type * 10 + id: 0 shield, 1 weapon, 2 character, 3 tool; 0 = empty),
// a count per slot for tools, and a bonus in gold or diamonds.
struct KORGiftPack {
    std::array<int, 4> items;
    std::array<int, 4> counts;
    int bonus;
    bool bonusIsDiamond;

    // Filled slots, counted up to the first empty one.
    int filledSlots() const;
};

class KORGiftManager {
public:
    static constexpr int kPackCount = 11;
    static constexpr int kFirstGamePack = 7;
    static constexpr int kExitPack = 8;
    static constexpr int kBombPack = 9;
    static constexpr int kToolPack = 6;
    static constexpr int kThirdFloorPack = 10;
    static constexpr int kFullStamina = 30;
    static constexpr int kLevelsRaised = 3;

    enum ItemType { kShield = 0, kWeapon = 1, kCharacter = 2, kTool = 3 };

    static const KORGiftPack& packById(int pack);
    // Number of levels of an item (its highest 0-based level is this - 1); 0 for no such item.
    static int levelCount(int type, int id);

    // -1: the first-game gift; 0: none; n: pack n - 1.
    static int getGiftIdByCurCh();
    static bool getIsShowGift(int pack);
    static KORFgGiftBase* giftById(int n);
    static KORFgGiftBase* getGiftByCurChapter();
    static bool getIsContainCurItem(int kind);
    // 0: the first-game gift; 2: the third-floor gift. Each flag is cleared only when the player
    // closes the pack, so a pack another overlay swept away comes back.
    static KORFgGiftBase* getFreeGift(int k);
    static KORFgGiftBase* getExitGift();
    static KORFgGiftBase* getToolLayer(bool isBomb);
    static KORFgGiftBase* getManualLayer();
    static KORFgGiftBase* getGoldLayer();
    static KORFgGiftBase* getBulletLayer();
    // The upgrade offer after the floor of the current index was passed, or null.
    static KORFgGiftBase* getUpdateCurItem();

    static void updateByGiftId(int pack);
    static void updateByType(int type, int id, int count);
    static void updateCurEquipItem(int kind, int id);
    static void updateManual(int n);
    static void updateGold(int n);
    static void updateDiamond(int n);
    static void updateBullet();

    // Kind of the last upgrade offer (0 shield, 1 weapon, 2 character); lives for the process.
    static int m_iLastUpdateId;

private:
    static bool ownsItem(int code);
    static void updateShield(int id);
    static void updateWeapon(int id);
    static void updateCharacter(int id);
    static void updateTool(int id, int count);
    static void updateShieldLevel(int id);
    static void updateWeaponLevel(int id);
    static void updateCharacterLevel(int id);
    static int raisedLevel(int type, int id, int level);
};
