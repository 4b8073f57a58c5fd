/*
 * Lays a dimmed layer over the screen with two buttons, each carrying an animated finger and a tip
 * picture. Both buttons share one handler, which does nothing but remove the layer.
 */
#include "overlays/KORFgHelp.h"

#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/render/Flipbook.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageMenuItem.h"
#include "shell/ZDDesign.h"
#include "shell/ZDFlashManager.h"

namespace {

constexpr const char* kFingerFrame = "tubiao2-1-libaojiemian.png";

}  // namespace

// On failure release() gives up the reference held since new; on success autorelease() hands it
// over, so the caller must retain or attach the layer to keep it.
KORFgHelp* KORFgHelp::create() {
    auto* layer = new KORFgHelp();
    if (!layer->initHelp()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KORFgHelp::initHelp() {
    if (!init("")) return false;
    setColorAndOpacity(kColor);
    setCloseOnOutsideTap(false);
    engine::Menu* menu = engine::Menu::create();
    if (!menu) return false;
    menu->setPosition(0, 0);
    addChild(menu, 4);
    setMenu(menu);
    setName("help");
    m_pShieldItem = addButton(menu, "anniu11-youxijiemian.png", 22, "sheild-help-tip.png", 0.9f);
    m_pWeaponItem = addButton(menu, "anniu9-youxijiemian.png", 669, "weapon-help-tip.png", 0.1f);
    if (m_pShieldItem) m_pShieldItem->setName("help-shield");
    if (m_pWeaponItem) m_pWeaponItem->setName("help-fire");
    // Both buttons are required. Outside taps are off, so without a button the player could not
    // close the hint.
    return m_pShieldItem && m_pWeaponItem;
}

engine::MenuItem* KORFgHelp::addButton(engine::Menu* menu, const char* frame, float designX, const char* tip,
                                       float tipX) {
    engine::ImageMenuItem* item =
        engine::ImageMenuItem::create(frame, "", "", [this](engine::MenuItem* sender) { buttonCallBack(sender); });
    if (!item) return nullptr;
    const engine::Size size = item->getContentSize();
    // designX is the button's left edge in design units, while the position is its centre: 22 with
    // a width of 100 gives 72.
    item->setPosition(zd_design::point(designX + size.width * 0.5f, size.height * 0.5f));
    menu->addChild(item);
    if (engine::Sprite* finger = engine::Sprite::createWithSpriteFrameName(kFingerFrame)) {
        finger->setPosition(size.width, size.height * 0.5f);
        item->addChild(finger);
        if (engine::Flipbook* point = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashFinger, 0, false))
            finger->runAction(engine::Forever::create(point));
    }
    if (engine::Sprite* tipPicture = engine::Sprite::createWithSpriteFrameName(tip)) {
        // tipX is a fraction of the button's width. At 100 wide the shield tip is centred at 90
        // and the weapon tip at 10, so each leans towards the other button.
        tipPicture->setPosition(size.width * tipX, size.height * 1.6f);
        item->addChild(tipPicture);
    }
    return item;
}

void KORFgHelp::buttonCallBack(engine::MenuItem*) {
    // The extra reference keeps the layer, and the handler now running inside it, alive until the
    // removal is complete.
    retain();
    engine::Node::removeFromParent();
    release();
}
