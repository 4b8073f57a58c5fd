/*
 * Reads the node's scale at the start, fixes both end values there, and sets the two axes by
 * linear interpolation on each update.
 */
#include "engine/core/Scale.h"

#include "engine/core/Node.h"

namespace engine {

Scale* Scale::to(float duration, float scaleX, float scaleY) {
    return autoreleased(new Scale(duration, scaleX, scaleY, true));
}

Scale* Scale::by(float duration, float factorX, float factorY) {
    return autoreleased(new Scale(duration, factorX, factorY, false));
}

Action* Scale::clone() const { return autoreleased(new Scale(m_duration, m_x, m_y, m_absolute)); }

void Scale::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // by() multiplies: a start of 1.5 with factor 2 ends at 3, while to() with 2 ends at 2.
    m_endX = m_absolute ? m_x : m_startX * m_x;
    m_endY = m_absolute ? m_y : m_startY * m_y;
}

void Scale::update(float t) {
    if (!m_target) return;
    // Sets the end values directly, free of rounding from the interpolation.
    if (t == 1) {
        m_target->setScaleX(m_endX);
        m_target->setScaleY(m_endY);
        return;
    }
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

}  // namespace engine
