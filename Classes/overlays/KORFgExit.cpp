/*
 * Shows the panel that asks whether to leave the game, with a quit and a cancel button. Cancel
 * only removes the panel. Quit shuts down the shared services one after another, then ends the
 * stage and removes the panel.
 */
#include "overlays/KORFgExit.h"

#include "common/KORLayout.h"
#include "common/KORSceneMakers.h"
#include "data/KORXMLReader.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "net/KORNetwork.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// A missing node counts as 0 by 0, so the layout sums work without null checks.
engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

}  // namespace

KORFgExit* KORFgExit::create() { return engine::makeAutoreleased<KORFgExit>(); }

bool KORFgExit::init() {
    if (!ZDFgLayer::init(kPanel) || !getBgSprite()) return false;
    setCloseOnOutsideTap(true);
    setName("exit");
    engine::Sprite* panel = getBgSprite();
    const engine::Size size = sizeOf(panel);

    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("diban15-tongyongtankuang.png")) {
        plate->setPosition(size.width * 0.5f, size.height * 0.58f);
        // The plate's own picture stays invisible; it serves to place the title, which is centred
        // on it.
        plate->setOpacity(0);
        panel->addChild(plate);
        if (engine::TextLabel* title = engine::TextLabel::create(
                ZDDictionary::getInstance()->request("szValueExit"), "", 34 / 1.1f, {}, engine::HAlign::Center)) {
            title->setColor({0, 0, 0});
            title->setPosition(sizeOf(plate).width / 2, sizeOf(plate).height / 2);
            plate->addChild(title);
        }
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    panel->addChild(menu, kor_layout::kMenuZOrder);
    setMenu(menu);
    // Both callbacks hold a bare pointer to this layer, so the buttons must not be used once it is
    // gone.
    m_pQuitItem = ZDMenuItemImage::create("", "", "", [this](engine::MenuItem* sender) { rightCallback(sender); });
    m_pQuitItem->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame("anniu21-jinruyouxijiemian.png"));
    m_pCancelItem = ZDMenuItemImage::create("", "", "", [this](engine::MenuItem* sender) { leftCallback(sender); });
    m_pCancelItem->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame("anniu-exit-cancel.png"));
    const engine::Size button = sizeOf(m_pQuitItem);
    // Both offsets use the quit button's width. On a panel 600 wide with buttons 200 wide, x is
    // 180 and 420: 240 apart, which leaves a gap of 40.
    m_pQuitItem->setPosition(size.width * 0.5f - button.width * 0.6f, button.height * 0.8f);
    m_pCancelItem->setPosition(size.width * 0.5f + button.width * 0.6f, button.height * 0.8f);
    m_pQuitItem->setTag(kQuitTag);
    m_pQuitItem->setName("exit-quit");
    m_pCancelItem->setName("exit-cancel");
    m_pCancelItem->setTag(kCancelTag);
    menu->addChild(m_pQuitItem);
    menu->addChild(m_pCancelItem);
    return true;
}

// The order matters: the click sound needs the audio that is destroyed further down, and the save
// store is shut before the battle and the network are taken down.
void KORFgExit::rightCallback(engine::MenuItem* sender) {
    (void)sender;
    engine::log::write("KORFgExit: the player quits");
    ZDAudio::playEffectButtonCommon();
    ZDDictionary::destroyInstance();
    // Shutting the store writes what is still pending; it stays shut, so nothing that still runs
    // while the game winds down writes a fresh profile over the save.
    ZDEncrypt::shutDown();
    ZDFlashManager::destoryInstance();
    tearDownBattle();
    KORXMLReader::destoryInstance();
    KORNetwork::end();
    ZDAudio::destory();
    engine::Stage::instance().end();
    // Comes last because removal may release this layer; no member may be used after it.
    removeFromParent();
}

// Touches none of the services that quitting shuts down, so the game goes on as before.
void KORFgExit::leftCallback(engine::MenuItem* sender) {
    (void)sender;
    removeFromParent();
}
