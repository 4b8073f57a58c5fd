/*
 * Fills the visible area with one colour and, when a frame name is given, adds that picture at the
 * design centre.
 */
#include "shell/ZDBgLayer.h"

#include "engine/render/Sprite.h"
#include "shell/ZDDesign.h"

ZDBgLayer* ZDBgLayer::create(const std::string& frameName, engine::Rgba color) {
    return engine::makeAutoreleased<ZDBgLayer>(frameName, color);
}

bool ZDBgLayer::init(const std::string& frameName, engine::Rgba color) {
    if (!initWithColor(color, engine::Stage::instance().getVisibleSize())) return false;
    m_sBgName = frameName;
    if (m_sBgName.empty()) return true;
    m_pBgSprite = engine::Sprite::createWithSpriteFrameName(m_sBgName);
    // Without a sprite the layer still succeeds as plain colour, and getBgSprite() returns null.
    if (m_pBgSprite) {
        m_pBgSprite->setPosition(zd_design::point(400, 240));
        addChild(m_pBgSprite);
    }
    return true;
}
