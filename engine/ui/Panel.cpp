/*
 * Draws a rectangular widget's optional colour fill straight as two triangles, with no sprite
 * behind it. Nothing is submitted until a background colour is set.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace engine {

Panel* Panel::create() { return makeAutoreleased<Panel>(); }

bool Panel::init() {
    Widget::init();
    setAnchorPoint({0, 0});
    return true;
}

Panel* Panel::create(Size size) {
    Panel* panel = create();
    if (panel) panel->setContentSize(size);
    return panel;
}

void Panel::setBackgroundColor(Rgba color) {
    m_background = color;
    m_hasBackground = true;
}

void Panel::draw(Renderer& renderer, const Affine& world) {
    if (!m_hasBackground) return;
    // The colour's own alpha is scaled by the displayed opacity, so 128 at opacity 128 gives 64; a
    // result of zero skips the draw.
    const uint8_t alpha = static_cast<uint8_t>(m_background.a * getDisplayedOpacity() / 255);
    if (alpha == 0) return;
    const Rgba color = vertexColor({m_background.r, m_background.g, m_background.b}, alpha, BlendFunc::premultiplied);
    const Size size = getContentSize();
    auto corner = [&](float x, float y) {
        const Vec2 p = world.apply({x, y});
        return Vertex{p.x, p.y, 0, color, 0, 0};
    };
    const Vertex vertices[4] = {corner(0, 0), corner(size.width, 0), corner(0, size.height),
                                corner(size.width, size.height)};
    // Corners run bottom-left, bottom-right, top-left, top-right; the two triangles share the
    // diagonal 1-2.
    const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    renderer.submitTriangles(vertices, 4, indices, 6, nullptr, nullptr, BlendFunc::premultiplied, getGlobalZOrder());
}

}  // namespace engine
