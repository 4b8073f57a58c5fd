#pragma once
// Cubic Bezier path from the node's position through two control points to an end point.
#include "engine/core/PathAction.h"

namespace engine {

struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

class Bezier : public PathAction {
public:
    // Points in the parent's space.
    static Bezier* to(float duration, const BezierPath& path);
    // Points relative to the start.
    static Bezier* by(float duration, const BezierPath& path);
    Action* clone() const override;

private:
    Bezier(double duration, const BezierPath& path, bool absolute)
        : PathAction(duration), m_path(path), m_absolute(absolute) {}
    void begin(Vec2 start) override;
    Vec2 offsetAt(float t) const override;

    BezierPath m_path;
    bool m_absolute;
    BezierPath m_relative;
};

}  // namespace engine
