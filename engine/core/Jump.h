#pragma once
// Hops along a line: `jumps` parabolic arcs of `height` while moving to a point or by an offset.
#include "engine/core/PathAction.h"

namespace engine {

class Jump : public PathAction {
public:
    static Jump* to(float duration, Vec2 position, float height, int jumps);
    static Jump* by(float duration, Vec2 offset, float height, int jumps);
    Action* clone() const override;

private:
    Jump(double duration, Vec2 value, bool absolute, float height, int jumps)
        : PathAction(duration), m_value(value), m_absolute(absolute), m_height(height),
          m_jumps(jumps < 1 ? 1 : jumps) {}
    void begin(Vec2 start) override;
    Vec2 offsetAt(float t) const override;

    Vec2 m_value;
    bool m_absolute;
    float m_height;
    int m_jumps;
    Vec2 m_delta;
};

}  // namespace engine
