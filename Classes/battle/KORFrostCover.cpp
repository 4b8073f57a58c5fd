/*
 * Lays a tinted, additively blended copy of a monster's current frame over it, with a badge above;
 * the cover is built once, hidden, and then shown or hidden by each freeze.
 */
#include "battle/KORFrostCover.h"

#include "engine/render/Renderer.h"

KORFrostCover* KORFrostCover::create() {
    auto* cover = new KORFrostCover();
    if (!cover->init()) {
        cover->release();
        return nullptr;
    }
    cover->autorelease();
    cover->setAnchorPoint({0.5f, 0.5f});
    cover->setColor(kIceColor);
    cover->setOpacity(kIceOpacity);
    // Added light: the colours below still show through the ice.
    cover->setBlendFunc(engine::BlendFunc::additive);
    cover->setVisible(false);
    cover->m_pBadge = engine::Sprite::createWithSpriteFrameName(kBadgeFrame);
    if (cover->m_pBadge) {
        cover->m_pBadge->setScale(kBadgeScale);
        cover->addChild(cover->m_pBadge);
    }
    return cover;
}

void KORFrostCover::cover(const engine::Sprite* monster) {
    // A monster without a picture leaves the cover as it was.
    if (!monster->getSpriteFrame()) return;
    setSpriteFrame(monster->getSpriteFrame());
    setFlippedX(monster->isFlippedX());
    const engine::Size size = monster->getContentSize();
    // As a child, the cover is placed in the monster's own coordinates, where half the size is the
    // centre.
    setPosition(size.width * 0.5f, size.height * 0.5f);
    if (m_pBadge) {
        // Upright and in its own colours, whichever way the monster faces.
        m_pBadge->setPosition(size.width * 0.5f, size.height * 1.02f);
    }
    setVisible(true);
}
