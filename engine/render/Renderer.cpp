#include "engine/render/Renderer.h"

namespace engine {

const BlendFunc BlendFunc::premultiplied{1, 0x0303};
const BlendFunc BlendFunc::straight{0x0302, 0x0303};
const BlendFunc BlendFunc::additive{0x0302, 1};

Rgba vertexColor(Rgb tint, uint8_t opacity, BlendFunc blend) {
    if (blend != BlendFunc::premultiplied) return {tint.r, tint.g, tint.b, opacity};
    return {static_cast<uint8_t>(tint.r * opacity / 255), static_cast<uint8_t>(tint.g * opacity / 255),
            static_cast<uint8_t>(tint.b * opacity / 255), opacity};
}

}  // namespace engine
