#pragma once
// A single-kind offer. Kinds 0-2 show the item in use with an upgrade button (three levels at
// once, after a passed floor); kinds 4, 5 and 6 fill stamina, give gold or refill the clip as
// they enter the screen.
#include "menus/KORFgGiftBase.h"

class KORFgGiftItem;

class KORFgGiftUpdate : public KORFgGiftBase {
public:
    enum Kind { kShieldUp = 0, kWeaponUp = 1, kCharacterUp = 2, kStamina = 4, kGold = 5, kBullet = 6 };
    static constexpr int kGoldGift = 16000;
    static constexpr int kBulletToolId = 5;
    static constexpr float kCloseDelay = 1;

    static KORFgGiftUpdate* create(int kind, int itemId, int level);
    bool init(int kind, int itemId, int level);

    int getKind() const { return m_iKind; }
    int getItemId() const { return m_iItemId; }
    int getLevel() const { return m_iLevel; }
    KORFgGiftItem* getItemCard() const { return m_pItem; }
    ZDMenuItemImage* getUpdateButton() const { return m_pButton; }
    static bool isUpgrade(int kind) { return kind >= kShieldUp && kind <= kCharacterUp; }

    void updateGiftCallback(engine::MenuItem* sender);
    void updateLevelUp();

    KORFgGiftUpdate() = default;

protected:
    void grantOnEnter() override;
    void afterRemoval() override;

private:
    int m_iKind = 0;
    int m_iItemId = 0;
    int m_iLevel = 0;
    KORFgGiftItem* m_pItem = nullptr;
    ZDMenuItemImage* m_pButton = nullptr;
};
