/*
 * Builds a modal overlay and runs its touches through one listener that exists from onEnter() to
 * onExit(). onTouchBegan() offers a touch to the menu and keeps the answer in m_bMenuHasTouch; the
 * later phases follow that flag, so a touch goes either to the menu or to the outside-tap test.
 */
#include "shell/ZDFgLayer.h"

#include "engine/core/InputListeners.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/render/Sprite.h"

ZDFgLayer* ZDFgLayer::create(const std::string& frameName) { return engine::makeAutoreleased<ZDFgLayer>(frameName); }

bool ZDFgLayer::init(const std::string& frameName) {
    if (!initWithColor(kDimColor, engine::Stage::instance().getVisibleSize())) return false;
    m_sBgName = frameName;
    if (m_sBgName.empty()) return true;
    m_pBgSprite = engine::Sprite::createWithSpriteFrameName(m_sBgName);
    if (m_pBgSprite) {
        const engine::Size size = getContentSize();
        m_pBgSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(m_pBgSprite);
    }
    return true;
}

ZDFgLayer::~ZDFgLayer() { dropListener(); }

void ZDFgLayer::setMenu(engine::Menu* menu) {
    // Not retained here, so the menu must live as long as the layer may pass touches to it.
    m_pMenu = menu;
    if (m_pMenu) m_pMenu->removeTouchListener();
}

void ZDFgLayer::onEnter() {
    engine::ColorLayer::onEnter();
    // Entering twice without an exit must not register a second listener.
    if (m_pListener) return;
    m_pListener = engine::SingleTouchListener::create();
    m_pListener->retain();
    // Nothing under an open overlay may see a touch.
    m_pListener->setSwallowTouches(true);
    // The callbacks hold a bare this, so the listener has to be off the router before the layer
    // dies; onExit() and the destructor both see to it through dropListener().
    m_pListener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    m_pListener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    m_pListener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    m_pListener->onTouchCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    engine::Stage::instance().getInputRouter().addListener(m_pListener, this);
}

void ZDFgLayer::onExit() {
    dropListener();
    engine::ColorLayer::onExit();
}

void ZDFgLayer::dropListener() {
    if (!m_pListener) return;
    engine::Stage::instance().getInputRouter().removeListener(m_pListener);
    m_pListener->release();
    m_pListener = nullptr;
}

bool ZDFgLayer::onTouchBegan(engine::Touch* touch) {
    m_bMenuHasTouch = m_pMenu && m_pMenu->onTouchBegan(touch);
    // Claimed even when the menu declines, because the outside tap is decided when the touch ends.
    return true;
}

void ZDFgLayer::onTouchMoved(engine::Touch* touch) {
    if (m_bMenuHasTouch) m_pMenu->onTouchMoved(touch);
}

void ZDFgLayer::onTouchEnded(engine::Touch* touch) {
    // A button or the outside tap may close the overlay; it lives to the end of the handler.
    retain();
    if (m_bMenuHasTouch) {
        m_bMenuHasTouch = false;
        m_pMenu->onTouchEnded(touch);
    } else if (m_pBgSprite && m_bCloseOnOutside && getParent()) {
        const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
        // Only the release point counts: a touch begun on the panel and lifted outside it closes
        // the overlay too.
        if (!m_pBgSprite->getBoundingBox().contains(local)) removeFromParent();
    }
    release();
}

void ZDFgLayer::onTouchCancelled(engine::Touch* touch) {
    // A cancelled touch is not taken for an outside tap.
    if (!m_bMenuHasTouch) return;
    m_bMenuHasTouch = false;
    m_pMenu->onTouchCancelled(touch);
}
