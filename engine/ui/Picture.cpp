/*
 * Holds one retained texture plus the pixel rectangle to show from it, and turns a slice of that
 * rectangle into a single textured quad. Loading replaces whatever was held, and drawing an empty
 * picture does nothing, so owners can draw without checking first.
 */
#include "engine/ui/Picture.h"

#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

namespace engine {

Picture::~Picture() { clear(); }

void Picture::clear() {
    if (m_texture) m_texture->release();
    m_texture = nullptr;
    m_rect = {};
    m_name.clear();
}

bool Picture::load(const std::string& name, PictureSource source) {
    // Clearing first means a failed load leaves the picture empty instead of showing the previous
    // one.
    clear();
    if (name.empty()) return true;
    Texture* texture = nullptr;
    Rect rect;
    if (source == PictureSource::Frame) {
        if (SpriteFrame* frame = FrameCatalog::shared().hasFrame(name) ? FrameCatalog::shared().getFrame(name) : nullptr) {
            texture = frame->getTexture();
            rect = frame->getRect();
        }
    } else {
        texture = TextureStore::shared().addImage(name);
        if (texture) rect = Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    }
    if (!texture) {
        log::write("Widget: no picture '%s'", name.c_str());
        return false;
    }
    texture->retain();
    m_texture = texture;
    m_rect = rect;
    m_name = name;
    return true;
}

void Picture::draw(Renderer& renderer, const Affine& world, const Rect& box, Rgb tint, uint8_t opacity,
                   float globalZ, float fromX, float toX) const {
    if (!m_texture || opacity == 0 || toX <= fromX || box.size.width <= 0 || box.size.height <= 0) return;
    const Rgba color = vertexColor(tint, opacity, BlendFunc::premultiplied);
    const float tw = static_cast<float>(m_texture->getPixelsWide()), th = static_cast<float>(m_texture->getPixelsHigh());
    // The same fractions cut both the texture and the box, so a partial draw is cropped, not
    // squeezed. With a rect starting at 100, 50 wide, in a 200-pixel texture, toX 0.5 gives u1 =
    // 125 / 200 = 0.625.
    const float u0 = (m_rect.minX() + fromX * m_rect.size.width) / tw;
    const float u1 = (m_rect.minX() + toX * m_rect.size.width) / tw;
    // Texture rows count from the top while box y grows upwards, so the box's lower edge takes the
    // rect's maxY.
    const float vTop = m_rect.minY() / th, vBottom = m_rect.maxY() / th;
    const float x0 = box.minX() + fromX * box.size.width, x1 = box.minX() + toX * box.size.width;
    const Quad quad = rectQuad(world, {x0, box.minY()}, {x1, box.maxY()}, color, {u0, vBottom}, {u1, vTop});
    renderer.submitQuad(quad, m_texture, nullptr, BlendFunc::premultiplied, globalZ);
}

}  // namespace engine
