#pragma once
// Shows part of a sprite's picture by percentage: a bar that grows from its midpoint along the
// axes of the change rate, or a radial sweep clockwise from twelve o'clock around the midpoint.
// ProgressAction drives the percentage.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/ProgressAction.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class ProgressType { Bar, Radial };

class ProgressMeter : public Node, public ProgressTarget {
public:
    // Autoreleased; null (and a log line) without a sprite. The sprite is kept, not added as a child.
    static ProgressMeter* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(ProgressType type) { m_type = type; }
    ProgressType getType() const { return m_type; }
    // Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return m_percentage; }
    // Where the fill starts, in fractions of the picture (0,0 bottom-left).
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return m_midpoint; }
    // Per axis, how much the fill follows the percentage: 1 grows with it, 0 always shows the full extent.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return m_changeRate; }
    // Radial only: counter-clockwise instead of clockwise.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    // The shown part of a bar in node space.
    Rect barFillRect() const;
    // The shown part of a radial sweep in node space: the midpoint followed by the outline points
    // in sweep order (a triangle fan). Empty at 0 %.
    std::vector<Vec2> radialFillOutline() const;

    void draw(Renderer& renderer, const Affine& world) override;

    ProgressMeter() = default;

protected:
    ~ProgressMeter() override;

private:
    Sprite* m_sprite = nullptr;  // retained
    ProgressType m_type = ProgressType::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_changeRate{1, 1};
    bool m_reverse = false;
};

}  // namespace engine
