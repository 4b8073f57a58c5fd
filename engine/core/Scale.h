/*
 * Holds the requested values apart from the start and end scales, which startWithTarget() works
 * out for each run, so clone() needs only the request.
 */
#pragma once
// Scale change to absolute factors or by multiplying the node's current ones.
#include "engine/core/Action.h"

namespace engine {

class Scale : public FiniteAction {
public:
    static Scale* to(float duration, float scale) { return to(duration, scale, scale); }
    static Scale* to(float duration, float scaleX, float scaleY);
    static Scale* by(float duration, float factor) { return by(duration, factor, factor); }
    static Scale* by(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Scale(double duration, float x, float y, bool absolute)
        : FiniteAction(duration), m_x(x), m_y(y), m_absolute(absolute) {}

    // Final scales when m_absolute is true, otherwise factors for the scale found at the start.
    float m_x, m_y;
    bool m_absolute;
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

}  // namespace engine
