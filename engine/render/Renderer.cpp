#include "engine/render/Renderer.h"

namespace engine {

const BlendFunc BlendFunc::premultiplied{1, 0x0303};
const BlendFunc BlendFunc::straight{0x0302, 0x0303};
const BlendFunc BlendFunc::additive{0x0302, 1};

}  // namespace engine
