/*
 * Pairs a texture with a pixel rectangle for sprites to show. The frame retains its texture until
 * it is destroyed, so whoever holds the frame can rely on the texture; without one, init() fails.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& pixelRect) {
    return makeAutoreleased<SpriteFrame>(texture, pixelRect);
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

bool SpriteFrame::init(Texture* texture, const Rect& pixelRect) {
    if (!texture) return false;
    texture->retain();
    m_texture = texture;
    m_rect = pixelRect;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

}  // namespace engine
