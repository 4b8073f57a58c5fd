/*
 * Moves the target to a start point plus offsetAt(t) on each update.
 */
#include "engine/core/PathAction.h"

#include "engine/core/Node.h"

namespace engine {

void PathAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    begin(m_start);
}

void PathAction::update(float t) {
    if (!m_target) return;
    const Vec2 current = m_target->getPosition();
    // If the last step left x at 10 and it is now 13, m_start.x grows by 3.
    m_start = m_start + (current - m_previous);
    const Vec2 next = m_start + offsetAt(t);
    m_target->setPosition(next);
    m_previous = next;
}

}  // namespace engine
