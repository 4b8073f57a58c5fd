/*
 * Interpolates linearly from a start value fixed in startWithTarget() to m_to and hands each
 * result to the target's ProgressTarget side. stop() drops that pointer, so updates after it do
 * nothing.
 */
#include "engine/core/ProgressAction.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

ProgressAction* ProgressAction::to(float duration, float percent) {
    return autoreleased(new ProgressAction(duration, true, 0, percent));
}

ProgressAction* ProgressAction::fromTo(float duration, float fromPercent, float toPercent) {
    return autoreleased(new ProgressAction(duration, false, fromPercent, toPercent));
}

Action* ProgressAction::clone() const {
    return autoreleased(new ProgressAction(m_duration, m_fromCurrent, m_from, m_to));
}

void ProgressAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    // The cast across from Node gives null when the node isn't a ProgressTarget, and update() then
    // returns early.
    m_meter = dynamic_cast<ProgressTarget*>(target);
    if (!m_meter) {
        log::write("ProgressAction: the node has no percentage to drive");
        return;
    }
    if (!m_fromCurrent) {
        m_start = m_from;
        return;
    }
    m_start = m_meter->getPercentage();
    // From a full meter, to(d, 80) runs from 0 to 80, so half way shows 40.
    if (m_start >= 100) m_start = 0;
}

void ProgressAction::update(float t) {
    if (!m_meter) return;
    // The end value exactly, not start + (end - start), which may miss it by a rounding step.
    m_meter->setPercentage(t == 1 ? m_to : m_start + (m_to - m_start) * t);
}

void ProgressAction::stop() {
    m_meter = nullptr;
    FiniteAction::stop();
}

}  // namespace engine
