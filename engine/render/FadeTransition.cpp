/*
 * Draws one scene at a time under a rectangle of plain colour that turns opaque towards the
 * midpoint and clears again. Progress alone decides both the scene and the opacity, so the scenes
 * change places just as the colour covers them.
 */
#include "engine/render/FadeTransition.h"

#include <cmath>
#include <limits>

#include "engine/core/Stage.h"
#include "engine/render/Renderer.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* scene, Rgb color) {
    auto* transition = new FadeTransition();
    if (!transition->initWithScene(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->m_color = color;
    return autoreleased(transition);
}

uint8_t FadeTransition::getVeilOpacity() const {
    const float progress = getProgress();
    // Rises and falls in straight lines: progress 0.25 gives 0.5 and opacity 128, 0.5 gives 255,
    // and 1 gives 0. Progress must stay within 0..1 for the result to fit a byte.
    const float amount = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    return static_cast<uint8_t>(std::lround(255 * amount));
}

void FadeTransition::drawScenes(Renderer& renderer, const Affine& parentTransform) {
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, parentTransform);

    // The veil covers the visible area above everything the scenes queued.
    const Size size = Stage::instance().getVisibleSize();
    // With an opacity of 128 a red of 200 becomes 200 * 128 / 255 = 100; the product is an int, so
    // it does not overflow the byte.
    const uint8_t alpha = getVeilOpacity();
    // Premultiplied colour, like every other vertex colour.
    const Rgba color{static_cast<uint8_t>(m_color.r * alpha / 255), static_cast<uint8_t>(m_color.g * alpha / 255),
                     static_cast<uint8_t>(m_color.b * alpha / 255), alpha};
    Vertex corners[4];
    const Vec2 points[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = parentTransform.apply(points[i]);
        corners[i].x = p.x;
        corners[i].y = p.y;
        corners[i].color = color;
    }
    // Both triangles share the edge between corners 1 and 2 and wind the same way.
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    renderer.submitTriangles(corners, 4, kIndices, 6, nullptr, nullptr, BlendFunc::premultiplied,
                             std::numeric_limits<float>::max());
}

}  // namespace engine
