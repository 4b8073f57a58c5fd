/*
 * Shows or silently grants one gift pack. init chooses between a window with cards, bonus and
 * claim button and a bare overlay that grantOnEnter closes by itself. Both forms end in closeGift
 * of the base, which calls beforeRemoval and afterRemoval here. Most of the granting sits in
 * beforeRemoval, so it happens however the overlay is closed; the exit pack is the exception and
 * is granted in the claim callback. afterRemoval then resumes the battle or opens the exit
 * question.
 */
#include "menus/KORFgGiftBuy.h"

#include <string>

#include "engine/core/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "menus/KORFgGiftItem.h"
#include "menus/KORGiftManager.h"
#include "menus/KORGiftScene.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

KORFgGiftBuy* KORFgGiftBuy::create(int pack) { return engine::makeAutoreleased<KORFgGiftBuy>(pack); }

bool KORFgGiftBuy::isWindowed(int pack) {
    return pack == KORGiftManager::kFirstGamePack || pack == KORGiftManager::kExitPack ||
           pack == KORGiftManager::kThirdFloorPack;
}

bool KORFgGiftBuy::init(int pack) {
    // Checked before packById is called, so the lookups below work with an id inside the pack
    // range.
    if (pack < 0 || pack >= KORGiftManager::kPackCount) return false;
    m_iPackId = pack;
    m_aItemCodes = KORGiftManager::packById(pack).items;
    if (!isWindowed(pack)) return initBare();
    if (!initWindow()) return false;
    addTitle(ZDDictionary::getInstance()->request("szKeyGiftInfo", pack));
    initItems();
    initBonus();
    return true;
}

void KORFgGiftBuy::initItems() {
    const KORGiftPack& gift = KORGiftManager::packById(m_iPackId);
    const engine::Size panel = m_pItemsPanel->getContentSize();
    // The loop takes the first entries up to this count, so the filled slots have to come before
    // the empty ones.
    const int cards = gift.filledSlots();
    for (int j = 0; j < cards; ++j) {
        const int code = gift.items[j];
        // A code holds the type in its tens and the id in its last digit: 33 is type 3, id 3. An
        // id above 9 would not fit.
        KORFgGiftItem* card = KORFgGiftItem::create(code / 10, code % 10, false, gift.counts[j]);
        if (!card) continue;
        const float cardWidth = card->getContentSize().width;
        // The third floor pack puts its first card one card width left of the centre and a later
        // one equally far right, so it has room for two. The others use thirds: on a panel 300
        // wide with cards of 100, the centres are 35, 135 and 235.
        if (m_iPackId == KORGiftManager::kThirdFloorPack) {
            card->setPosition(panel.width / 2 + (j == 0 ? -cardWidth : cardWidth), panel.height / 2);
            card->setScale(code == 33 ? 1.1f : 0.8f);
        } else {
            // Centred in thirds: the count beside the last card stays inside the window.
            card->setPosition((j + 0.5f) * panel.width / 3 - 0.15f * cardWidth, panel.height / 2);
        }
        m_pItemsPanel->addChild(card);
    }
}

void KORFgGiftBuy::initBonus() {
    engine::Sprite* window = getBgSprite();
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("tubiao1-libaojiemian.png");
    if (!badge) return;
    const engine::Size badgeSize = badge->getContentSize();
    // The badge sets the row: the bonus box and the claim button both take their height from its
    // position.
    badge->setPosition(1.3f * badgeSize.width, 0.9f * badgeSize.height);
    window->addChild(badge);

    const KORGiftPack& gift = KORGiftManager::packById(m_iPackId);
    // The exit pack shows no bonus amount, only the badge and the claim button.
    if (m_iPackId != KORGiftManager::kExitPack) {
        if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("diban10-libaojiemian.png")) {
            const engine::Size boxSize = box->getContentSize();
            box->setPosition(badge->getBoundingBox().maxX() + 0.6f * boxSize.width, badge->getPosition().y);
            window->addChild(box);
            const char* iconName = gift.bonusIsDiamond ? "tubiao25-fuhuojiemian.png" : "tubiao22-zhuangbeijiemian2.png";
            if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconName)) {
                icon->setPosition(icon->getContentSize().width * 0.6f, boxSize.height / 2);
                box->addChild(icon);
            }
            if (engine::TextLabel* amount = engine::TextLabel::create(std::to_string(gift.bonus), "", kValueFontSize)) {
                amount->setPosition(boxSize.width / 2, boxSize.height / 2);
                box->addChild(amount);
            }
        }
    }

    ZDMenuItemImage* claim = frameButton("lingquanniu-libaojiemian.png",
                                         [this](engine::MenuItem* sender) { getGiftCallback(sender); });
    if (!claim) return;
    const engine::Size button = claim->getContentSize();
    claim->setPosition(window->getContentSize().width - 0.8f * button.width, badge->getPosition().y);
    claim->setName(kClaimName);
    m_pGiftMenu->addChild(claim);
    addFinger(claim);
}

// For the exit pack the isClosed test keeps a second tap from granting again. Its close button
// skips this callback, so leaving that way gives nothing. The other windowed packs are granted
// inside closeGift.
void KORFgGiftBuy::getGiftCallback(engine::MenuItem*) {
    ZDAudio::playEffectButtonCommon();
    // The exit gift is granted by claiming only; the other free packs on closing.
    if (m_iPackId == KORGiftManager::kExitPack && !isClosed()) KORGiftManager::updateByGiftId(m_iPackId);
    closeGift();
}

void KORFgGiftBuy::grantOnEnter() {
    ZDAudio::playEffectButtonCommon();
    // Closing is what grants a windowless pack, through the default case of beforeRemoval.
    closeGift();
}

void KORFgGiftBuy::beforeRemoval() {
    switch (m_iPackId) {
        case KORGiftManager::kFirstGamePack:
            // Cleared on closing, not on opening, so the profile still counts as first time while
            // the window is up.
            ZDEncrypt::getInstance()->setIsFirstTime(false);
            KORGiftManager::updateByGiftId(m_iPackId);
            // Comes after the grant so that the battle display is refreshed from the new amounts.
            KORGiftScene::refreshBattleToolsAndGold();
            break;
        case KORGiftManager::kThirdFloorPack:
            ZDEncrypt::getInstance()->getIsFirstEnterCh3();
            KORGiftManager::updateByGiftId(m_iPackId);
            KORGiftScene::refreshBattleToolsAndGold();
            break;
        // Listed with no action so that the default case does not grant the pack when the player
        // closes it unclaimed.
        case KORGiftManager::kExitPack:
            break;
        default:
            KORGiftManager::updateByGiftId(m_iPackId);
            break;
    }
}

void KORFgGiftBuy::afterRemoval() {
    // The battle is not resumed on this path; the exit question takes over instead.
    if (m_iPackId == KORGiftManager::kExitPack) {
        KORGiftScene::openExitConfirm();
        return;
    }
    KORGiftScene::resumeBattle();
    // Packs up to 5 restart with the new equipment, while the tool and bomb packs need only their
    // displayed amounts refreshed. Other ids just resume.
    if (m_iPackId <= 5) KORGiftScene::restartWithNewEquipment();
    else if (m_iPackId == KORGiftManager::kToolPack || m_iPackId == KORGiftManager::kBombPack)
        KORGiftScene::refreshBattleToolsAndGold();
}
