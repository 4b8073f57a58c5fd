/*
 * Turns a percentage into the visible part of a sprite's picture and queues that part on the
 * renderer. The setters clamp and store, while the shape is worked out afresh in each draw from
 * the content size taken over from the sprite. A bar becomes one quad and a radial sweep a
 * triangle fan. Both map their points to texture coordinates through the same lambda, so the
 * picture stays in place while the fill uncovers it. Blend and shader come from the sprite, and
 * its tint and opacity are multiplied with the node's own.
 */
#include "engine/render/ProgressMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Angle of `direction` clockwise from straight up, in 0..2pi.
float clockAngle(Vec2 direction) {
    // With x passed first, atan2 measures from +y towards +x: (1, 0) gives pi/2, and (-1, 0) gives
    // -pi/2, which the next line turns into 3pi/2.
    float angle = std::atan2(direction.x, direction.y);
    if (angle < 0) angle += kTwoPi;
    return angle;
}

// Where a ray from `from` (inside the box) at clockwise angle `angle` leaves the box.
Vec2 exitPoint(Vec2 from, float angle, Size box) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = INFINITY;
    // Each side the ray heads for gives a distance t, and the nearest side wins. Components close
    // to zero are skipped because the division would blow up. From (50, 50) in a 100 x 100 box at
    // pi/4 both distances are about 70.7, so the ray leaves at the corner (100, 100).
    if (dx > 1e-6f) t = std::min(t, (box.width - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -from.x / dx);
    if (dy > 1e-6f) t = std::min(t, (box.height - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -from.y / dy);
    if (!std::isfinite(t)) t = 0;
    return {std::clamp(from.x + dx * t, 0.0f, box.width), std::clamp(from.y + dy * t, 0.0f, box.height)};
}

}  // namespace

ProgressMeter* ProgressMeter::create(Sprite* sprite) {
    auto* meter = new ProgressMeter();
    if (!meter->init(sprite)) {
        meter->release();
        return nullptr;
    }
    return autoreleased(meter);
}

bool ProgressMeter::init(Sprite* sprite) {
    if (!sprite) {
        log::write("ProgressMeter: no sprite to show");
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

ProgressMeter::~ProgressMeter() {
    if (m_sprite) m_sprite->release();
}

void ProgressMeter::setSprite(Sprite* sprite) {
    if (sprite == m_sprite) return;
    // The new sprite is retained before the old one is released, in case the old one holds the
    // last other reference to it.
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
    // The size is copied at this moment. Setting the same sprite again returns early above and
    // does not refresh it.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressMeter::setPercentage(float percent) { m_percentage = std::clamp(percent, 0.0f, 100.0f); }

void ProgressMeter::setMidpoint(Vec2 midpoint) {
    m_midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressMeter::setBarChangeRate(Vec2 rate) {
    m_changeRate = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressMeter::barFillRect() const {
    const float alpha = m_percentage / 100;
    const Size size = getContentSize();
    // Shown fraction per axis, placed so that it grows out of the midpoint.
    const float fx = m_changeRate.x * alpha + (1 - m_changeRate.x);
    // At 25 % a rate of 1 shows 0.25 of the axis; with midpoint 0.5 the start is 0.5 * 0.75 =
    // 0.375, so the bar covers 0.375 to 0.625. A rate of 0 gives fraction 1 and start 0 whatever
    // the midpoint.
    const float fy = m_changeRate.y * alpha + (1 - m_changeRate.y);
    const float x0 = m_midpoint.x * (1 - fx), y0 = m_midpoint.y * (1 - fy);
    return {x0 * size.width, y0 * size.height, fx * size.width, fy * size.height};
}

std::vector<Vec2> ProgressMeter::radialFillOutline() const {
    std::vector<Vec2> outline;
    const Size size = getContentSize();
    if (m_percentage <= 0 || size.width <= 0 || size.height <= 0) return outline;
    const Vec2 centre{m_midpoint.x * size.width, m_midpoint.y * size.height};
    const float sweep = kTwoPi * m_percentage / 100;
    // Mirror x for a counter-clockwise sweep, and mirror the points back at the end.
    const Vec2 from = m_reverse ? Vec2{size.width - centre.x, centre.y} : centre;
    // These corners map onto each other when x is mirrored, so one list serves both directions.
    const Vec2 corners[4] = {{size.width, size.height}, {size.width, 0}, {0, 0}, {0, size.height}};
    std::vector<std::pair<float, Vec2>> passed;
    for (Vec2 corner : corners) {
        const Vec2 d = corner - from;
        // A midpoint lying on a corner has no direction to it, and the fan already starts there.
        if (d.x == 0 && d.y == 0) continue;
        const float angle = clockAngle(d);
        // Both comparisons are strict because a corner exactly at angle 0 or at the end of the
        // sweep is already supplied by the exit points below.
        if (angle > 0 && angle < sweep) passed.emplace_back(angle, corner);
    }
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    outline.push_back(from);
    outline.push_back(exitPoint(from, 0, size));
    for (const auto& entry : passed) outline.push_back(entry.second);
    // For a 100 x 100 picture at 25 % around the centre the outline is (50, 50), (50, 100), (100,
    // 100), (100, 50). At 100 % the last point falls back on the first exit point and closes the
    // fan.
    outline.push_back(exitPoint(from, std::min(sweep, kTwoPi), size));
    if (m_reverse)
        for (Vec2& p : outline) p.x = size.width - p.x;
    return outline;
}

void ProgressMeter::draw(Renderer& renderer, const Affine& world) {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0) return;
    // Opacities multiply as fractions of 255, rounded down: 128 and 128 give 64, while 15 and 15
    // give 0 and skip the draw.
    const uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * m_sprite->getDisplayedOpacity() / 255);
    if (opacity == 0) return;
    Texture* texture = m_sprite->getTexture();
    const Rgb own = getDisplayedColor(), spriteTint = m_sprite->getColor();
    const Rgb tint{static_cast<uint8_t>(own.r * spriteTint.r / 255), static_cast<uint8_t>(own.g * spriteTint.g / 255),
                   static_cast<uint8_t>(own.b * spriteTint.b / 255)};
    const BlendFunc blend = m_sprite->getBlendFunc();
    const Rgba color = vertexColor(tint, opacity, blend);

    const Size size = getContentSize();
    const Rect& source = m_sprite->getTextureRect();
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    // Goes through fractions of the content size, so the source rectangle may have another size.
    // With a source 40 high starting at row 20 of a 100-row texture, the node's top edge gets v
    // 0.2 and its bottom edge 0.6.
    auto uvAt = [&](Vec2 p) {
        const float fx = size.width > 0 ? p.x / size.width : 0, fy = size.height > 0 ? p.y / size.height : 0;
        // Texture rows run top-down, node space bottom-up.
        return Vec2{(source.minX() + fx * source.size.width) / tw, (source.minY() + (1 - fy) * source.size.height) / th};
    };

    if (m_type == ProgressType::Bar) {
        const Rect r = barFillRect();
        if (r.size.width <= 0 || r.size.height <= 0) return;
        const Vec2 bottomLeft{r.minX(), r.minY()}, topRight{r.maxX(), r.maxY()};
        const Quad quad = rectQuad(world, bottomLeft, topRight, color, uvAt(bottomLeft), uvAt(topRight));
        renderer.submitQuad(quad, texture, m_sprite->getShaderProgram(), blend, getGlobalZOrder());
        return;
    }
    const std::vector<Vec2> outline = radialFillOutline();
    if (outline.size() < 3) return;
    std::vector<Vertex> vertices;
    for (Vec2 p : outline) {
        const Vec2 w = world.apply(p), uv = uvAt(p);
        vertices.push_back({w.x, w.y, 0, color, uv.x, uv.y});
    }
    std::vector<uint16_t> indices;
    // Fans out from point 0: four points give 0,1,2 and 0,2,3. The outline has at most seven
    // points (midpoint, two exits, four corners), so the indices fit 16 bits.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(i));
        indices.push_back(static_cast<uint16_t>(i + 1));
    }
    renderer.submitTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), texture,
                             m_sprite->getShaderProgram(), blend, getGlobalZOrder());
}

}  // namespace engine
