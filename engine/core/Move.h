#pragma once
// Straight-line movement to a point or by an offset.
#include "engine/core/PathAction.h"

namespace engine {

class Move : public PathAction {
public:
    static Move* to(float duration, Vec2 position);
    static Move* by(float duration, Vec2 offset);
    Action* clone() const override;

private:
    Move(double duration, Vec2 value, bool absolute)
        : PathAction(duration), m_value(value), m_absolute(absolute) {}
    void begin(Vec2 start) override;
    Vec2 offsetAt(float t) const override;

    Vec2 m_value;
    bool m_absolute;
    Vec2 m_delta;
};

}  // namespace engine
