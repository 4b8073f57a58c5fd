/*
 * Builds what the gift overlays share and runs their closing. A subclass starts with initWindow,
 * which assembles the window and its parts, or with initBare, which sets up an overlay without a
 * picture. On entering the screen, an overlay without a window schedules grantOnEnter; one with a
 * window waits for its buttons. closeGift takes either kind off its parent, with a hook for the
 * subclass on each side of the removal.
 */
#include "menus/KORFgGiftBase.h"

#include "common/KORLayout.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Flipbook.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "menus/KORGiftManager.h"
#include "shell/ZDAudio.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDMenuItemImage.h"

ZDMenuItemImage* KORFgGiftBase::frameButton(const std::string& frameName, engine::MenuItem::Callback callback) {
    ZDMenuItemImage* item = ZDMenuItemImage::create("", "", "", std::move(callback));
    if (item) item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(frameName));
    return item;
}

bool KORFgGiftBase::initBare() {
    if (!ZDFgLayer::init("")) return false;
    setTag(kor_layout::kOverlayTag);
    setName(kName);
    setCloseOnOutsideTap(false);
    return true;
}

bool KORFgGiftBase::initWindow() {
    if (!ZDFgLayer::init(kWindowFrame)) return false;
    setTag(kor_layout::kOverlayTag);
    setName(kName);
    setCloseOnOutsideTap(false);
    engine::Sprite* window = getBgSprite();
    if (!window) return false;
    // Set once the window sprite exists; onEnter reads it to leave windowed overlays without a
    // scheduled grant.
    m_bWindowed = true;
    const engine::Size size = window->getContentSize();
    window->setScale(0.3f);
    window->runAction(engine::Ease::backOut(engine::Scale::to(0.5f, 1)));

    m_pItemsPanel = engine::Sprite::createWithSpriteFrameName("diban5-libaojiemian.png");
    if (!m_pItemsPanel) return false;
    m_pItemsPanel->setPosition(size.width / 2 + 16, 0.54f * size.height);
    // The panel itself stays invisible but still serves the layout: its bounding box places the
    // title strip.
    m_pItemsPanel->setOpacity(0);
    window->addChild(m_pItemsPanel);

    m_pTitleStrip = engine::Sprite::createWithSpriteFrameName("diban4-libaojiemian.png");
    if (!m_pTitleStrip) return false;
    const engine::Rect panel = m_pItemsPanel->getBoundingBox();
    // Above the cards, where a window's title reads as one.
    m_pTitleStrip->setPosition(m_pItemsPanel->getPosition().x,
                               panel.maxY() + 0.9f * m_pTitleStrip->getContentSize().height);
    window->addChild(m_pTitleStrip);

    m_pGiftMenu = engine::Menu::create();
    if (!m_pGiftMenu) return false;
    m_pGiftMenu->setPosition(0, 0);
    window->addChild(m_pGiftMenu, kor_layout::kMenuZOrder);
    setMenu(m_pGiftMenu);

    m_pCloseItem = frameButton("guanbianniu-libaojiemian.png", [this](engine::MenuItem*) {
        ZDAudio::playEffectButtonCommon();
        closeGift();
    });
    if (!m_pCloseItem) return false;
    m_pCloseItem->setName(kCloseName);
    const engine::Size button = m_pCloseItem->getContentSize();
    m_pCloseItem->setPosition(size.width - button.width / 2, size.height - 2 * button.height);
    m_pGiftMenu->addChild(m_pCloseItem);
    return true;
}

void KORFgGiftBase::onEnter() {
    ZDFgLayer::onEnter();
    // A node can enter more than once, for instance when it is added again; the second flag keeps
    // the grant to one.
    if (m_bWindowed || m_bGrantScheduled) return;
    m_bGrantScheduled = true;
    // Not inside onEnter: the overlay is still being added to its parent.
    scheduleOnce([this](float) { grantOnEnter(); }, "grant", 0);
}

void KORFgGiftBase::closeGift() {
    if (m_bClosed) return;
    // Set before the hooks run, so a second tap, or a hook that calls closeGift again, returns at
    // once.
    m_bClosed = true;
    // Removal may drop the last reference; this one keeps the object alive for afterRemoval until
    // release.
    retain();
    beforeRemoval();
    if (getParent()) removeFromParent();
    afterRemoval();
    release();
}

engine::TextLabel* KORFgGiftBase::addTitle(const std::string& text) {
    // Overlays started with initBare have no strip and get null here.
    if (!m_pTitleStrip) return nullptr;
    engine::TextLabel* title = engine::TextLabel::create(text, "", kTitleFontSize);
    if (!title) return nullptr;
    title->setColor(kTitleColor);
    const engine::Size strip = m_pTitleStrip->getContentSize();
    title->setPosition(strip.width / 2, strip.height / 2);
    m_pTitleStrip->addChild(title);
    return title;
}

void KORFgGiftBase::addFinger(engine::Node* button) {
    engine::Flipbook* finger = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashFinger, 0, true);
    // Without the flipbook no sprite is made, and the button simply stays without a finger.
    engine::Sprite* sprite = finger ? engine::Sprite::create() : nullptr;
    if (!sprite) return;
    sprite->setPosition(button->getContentSize().width, 0);
    button->addChild(sprite, 99);
    sprite->runAction(engine::Forever::create(finger));
}
