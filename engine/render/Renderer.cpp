#include "engine/render/Renderer.h"

namespace engine {

const BlendFunc BlendFunc::premultiplied{1, 0x0303};
const BlendFunc BlendFunc::straight{0x0302, 0x0303};
const BlendFunc BlendFunc::additive{0x0302, 1};

Quad rectQuad(const Affine& world, Vec2 bottomLeft, Vec2 topRight, Rgba color, Vec2 uvBottomLeft,
              Vec2 uvTopRight) {
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = world.apply({x, y});
        return Vertex{p.x, p.y, 0, color, u, v};
    };
    return {corner(bottomLeft.x, bottomLeft.y, uvBottomLeft.x, uvBottomLeft.y),
            corner(topRight.x, bottomLeft.y, uvTopRight.x, uvBottomLeft.y),
            corner(bottomLeft.x, topRight.y, uvBottomLeft.x, uvTopRight.y),
            corner(topRight.x, topRight.y, uvTopRight.x, uvTopRight.y)};
}

Rgba vertexColor(Rgb tint, uint8_t opacity, BlendFunc blend) {
    if (blend != BlendFunc::premultiplied) return {tint.r, tint.g, tint.b, opacity};
    return {static_cast<uint8_t>(tint.r * opacity / 255), static_cast<uint8_t>(tint.g * opacity / 255),
            static_cast<uint8_t>(tint.b * opacity / 255), opacity};
}

}  // namespace engine
