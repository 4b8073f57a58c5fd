/*
 * Fills a rectangle with one colour. The colour goes in through setColor and setOpacity, and draw
 * builds a single quad from the displayed values, so it is worked out afresh on each draw.
 */
#include "engine/render/ColorLayer.h"

#include "engine/core/Stage.h"

namespace engine {

ColorLayer* ColorLayer::create(Rgba color) { return create(color, -1, -1); }

ColorLayer* ColorLayer::create(Rgba color, float width, float height) {
    auto* layer = new ColorLayer();
    // One negative side is enough to discard both: (200, -1) gives the visible size, not a width
    // of 200. Zero is kept as a real size, and draw then submits nothing.
    const Size size = width < 0 || height < 0 ? Stage::instance().getVisibleSize() : Size(width, height);
    if (!layer->initWithColor(color, size)) {
        layer->release();
        return nullptr;
    }
    return autoreleased(layer);
}

bool ColorLayer::initWithColor(Rgba color, Size size) {
    if (!Layer::init()) return false;
    setContentSize(size);
    setColorAndOpacity(color);
    return true;
}

void ColorLayer::setColorAndOpacity(Rgba color) {
    // Rgba is split because the colour and the opacity are set separately.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Affine& world) {
    const uint8_t opacity = getDisplayedOpacity();
    const Size size = getContentSize();
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const Rgba color = vertexColor(getDisplayedColor(), opacity, m_blend);
    const Quad quad = rectQuad(world, {0, 0}, {size.width, size.height}, color);
    renderer.submitQuad(quad, nullptr, nullptr, m_blend, getGlobalZOrder());
}

}  // namespace engine
