/*
 * Builds textured quads from a whole picture, a pixel rectangle or an atlas frame and submits them
 * to the renderer. The static creators fetch a texture from TextureStore or a frame from
 * FrameCatalog; the init methods then set the anchor, the texture and the rectangle. A frame is
 * only a source for the last two: draw() reads the sprite's own texture and rectangle, not the
 * frame. The setters take a reference to the texture, frame and shader, and the destructor gives
 * them back.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {

// Moves a held pointer and its reference together. The new value is retained before the old one is
// released, since the old object may hold the last other reference to the new one. Null is
// accepted on either side, and setting the same pointer changes nothing.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
    if (m_frame) m_frame->release();
    if (m_shader) m_shader->release();
}

Sprite* Sprite::create() {
    // Centred like every other sprite, so frames shown on it later sit where it was placed.
    auto* sprite = new Sprite();
    sprite->setAnchorPoint({0.5f, 0.5f});
    return autoreleased(sprite);
}

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = TextureStore::shared().addImage(file);
    if (!texture) {
        log::write("Sprite: no picture '%s'", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) {
        log::write("Sprite: null texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& pixelRect) {
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, pixelRect)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = FrameCatalog::shared().getFrame(frameName);
    if (!frame) {
        log::write("Sprite: no frame '%s'", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& pixelRect) {
    if (!texture) {
        log::write("Sprite: null texture");
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
    setTextureRect(pixelRect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        log::write("Sprite: null sprite frame");
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log::write("Sprite: null sprite frame ignored");
        return;
    }
    assignRetained(m_frame, frame);
    // The rectangle also sets the content size, so a sprite changes size with its frame.
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = FrameCatalog::shared().getFrame(frameName);
    if (!frame) {
        log::write("Sprite: no frame '%s'; the picture stays", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares what is shown, not the frame object: a different frame with the same texture and
    // rectangle matches too.
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_textureRect;
}

void Sprite::setTexture(Texture* texture) { assignRetained(m_texture, texture); }

void Sprite::setTextureRect(const Rect& pixelRect) {
    m_textureRect = pixelRect;
    setContentSize(pixelRect.size);
}

void Sprite::setFlippedX(bool flipped) { m_flippedX = flipped; }
void Sprite::setFlippedY(bool flipped) { m_flippedY = flipped; }

void Sprite::setShaderProgram(ShaderProgram* shader) { assignRetained(m_shader, shader); }

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!m_texture || m_textureRect.size.width <= 0 || m_textureRect.size.height <= 0) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;

    const Size content = getContentSize();
    // Texture coordinates are fractions of the whole texture: with a width of 256, a rectangle at
    // x 64 that is 32 wide runs from 64/256 = 0.25 to 96/256 = 0.375.
    const float texW = static_cast<float>(m_texture->getPixelsWide());
    const float texH = static_cast<float>(m_texture->getPixelsHigh());
    // Texture rows are uploaded top row first, so v grows downwards in the picture.
    float left = m_textureRect.minX() / texW, right = m_textureRect.maxX() / texW;
    float top = m_textureRect.minY() / texH, bottom = m_textureRect.maxY() / texH;
    // Flipping swaps texture coordinates only, so the quad's corners, content size and anchor stay
    // as they are.
    if (m_flippedX) std::swap(left, right);
    if (m_flippedY) std::swap(top, bottom);

    const Rgba color = vertexColor(getDisplayedColor(), opacity, m_blend);

    // Node space has y upwards while v grows downwards, so the quad's {0, 0} corner takes the
    // bottom v and the opposite corner the top v.
    const Quad quad = rectQuad(world, {0, 0}, {content.width, content.height}, color, {left, bottom}, {right, top});
    renderer.submitQuad(quad, m_texture, m_shader, m_blend, getGlobalZOrder());
}

}  // namespace engine
