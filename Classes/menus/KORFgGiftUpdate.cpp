/*
 * Builds and runs a one-offer overlay that takes one of two paths by kind. Upgrade kinds get a
 * window with the item's card, an arrow and a button: a tap raises the level in the profile, grows
 * the bars, and closes after a delay. The other kinds build no window here, and grantOnEnter gives
 * their gift and closes at once. Both paths end in closeGift, and afterRemoval then picks what
 * continues underneath.
 */
#include "menus/KORFgGiftUpdate.h"

#include "engine/core/Menu.h"
#include "engine/render/Sprite.h"
#include "menus/KORFgGiftItem.h"
#include "menus/KORGiftManager.h"
#include "menus/KORGiftScene.h"
#include "shell/UMengStatist.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

KORFgGiftUpdate* KORFgGiftUpdate::create(int kind, int itemId, int level) {
    return engine::makeAutoreleased<KORFgGiftUpdate>(kind, itemId, level);
}

bool KORFgGiftUpdate::init(int kind, int itemId, int level) {
    m_iKind = kind;
    m_iItemId = itemId;
    m_iLevel = level;
    // These kinds return before any card or button is made, so m_pItem and m_pButton stay null and
    // updateLevelUp does nothing for them.
    if (kind == kStamina || kind == kGold || kind == kBullet) return initBare();
    if (!isUpgrade(kind) || !initWindow()) return false;

    addTitle(ZDDictionary::getInstance()->request("szValueUpdateInfo"));
    const engine::Size panel = m_pItemsPanel->getContentSize();
    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("diban6-libaojiemian.png")) {
        plate->setPosition(panel.width / 2, panel.height / 2);
        m_pItemsPanel->addChild(plate);
    }
    m_pItem = KORFgGiftItem::create(kind, itemId, true, 0);
    if (m_pItem) {
        // Left of the middle: the bars beside the picture need the room up to the arrow.
        m_pItem->setPosition(0.2f * panel.width, panel.height / 2 + 14.4f);
        m_pItemsPanel->addChild(m_pItem, 1);
    }
    if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("gift-update-level-up.png")) {
        arrow->setScale(0.8f);
        // At scale 0.8 half the drawn width is 0.4 of the content width, so the arrow ends 8 short
        // of the panel's right edge.
        arrow->setPosition(panel.width - arrow->getContentSize().width * 0.4f - 8, panel.height / 2);
        m_pItemsPanel->addChild(arrow, 1);
    }

    m_pButton = frameButton("shengjianniu-libaojiemian.png",
                            [this](engine::MenuItem* sender) { updateGiftCallback(sender); });
    if (!m_pButton) return false;
    const engine::Size window = getBgSprite()->getContentSize();
    m_pButton->setPosition(window.width / 2, 0.6f * m_pButton->getContentSize().height);
    m_pButton->setName(kUpgradeName);
    m_pGiftMenu->addChild(m_pButton);
    addFinger(m_pButton);
    return true;
}

void KORFgGiftUpdate::updateGiftCallback(engine::MenuItem*) {
    ZDAudio::playEffectButtonCommon();
    updateLevelUp();
}

void KORFgGiftUpdate::updateLevelUp() {
    // Hiding the button below makes this a one-time step: a second call during the close delay
    // stops here instead of raising the level again.
    if (!m_pButton || !m_pButton->isVisible() || isClosed()) return;
    KORGiftManager::updateCurEquipItem(m_iKind, m_iItemId);
    // Must follow the profile update, because the card's level label is read from the profile.
    if (m_pItem) m_pItem->growBars(0.1f);
    m_pButton->setVisible(false);
    scheduleOnce([this](float) { closeGift(); }, "close", kCloseDelay);
}

void KORFgGiftUpdate::grantOnEnter() {
    ZDAudio::playEffectButtonCommon();
    switch (m_iKind) {
        case kStamina: KORGiftManager::updateManual(KORGiftManager::kFullStamina); break;
        case kGold: KORGiftManager::updateGold(kGoldGift); break;
        // Stands for kBullet, the one remaining kind that init passes to initBare.
        default:
            UMengStatist::useToolById(kBulletToolId);
            KORGiftManager::updateBullet();
            break;
    }
    closeGift();
}

void KORFgGiftUpdate::afterRemoval() {
    if (isUpgrade(m_iKind)) KORGiftScene::continueBattlePass();
    else if (m_iKind == kBullet) KORGiftScene::resumeBattle();
    else KORGiftScene::refreshMenuTopBar();
}
