/*
 * Replays one action end to end on a single running clock. step places the action by time within
 * the current repetition, and each finished repetition is stopped and started again, which resets
 * its state.
 */
#include "engine/core/Forever.h"

namespace engine {

Forever* Forever::create(FiniteAction* action) {
    if (!action) return nullptr;
    return autoreleased(new Forever(action));
}

Forever::Forever(FiniteAction* action) : m_action(action) { m_action->retain(); }

Forever::~Forever() { m_action->release(); }

Action* Forever::clone() const { return create(static_cast<FiniteAction*>(m_action->clone())); }

void Forever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_finished = 0;
    m_action->startWithTarget(target);
}

void Forever::step(float dt) {
    Node* target = m_target;
    m_elapsed += dt;
    const double length = m_action->getDuration();
    if (length <= 0) {
        // An instant action repeats once per frame.
        m_action->updateToTime(0);
        // The call stopped the forever action itself.
        if (m_target != target) return;
        m_action->stop();
        m_action->startWithTarget(m_target);
        return;
    }
    for (;;) {
        // Multiplied rather than summed, so rounding errors do not build up over many repetitions.
        const double start = m_finished * length;
        // One long frame can finish several repetitions: with length 0.5 and 1.2 s elapsed, two
        // complete and the third is placed at 0.2.
        if (m_elapsed + FiniteAction::kTimeEpsilon < start + length) {
            m_action->updateToTime(m_elapsed - start);
            return;
        }
        m_action->updateToTime(length);
        // Reaching the end may have run code that stopped this action, and restarting would then
        // bind to a null target.
        if (m_target != target) return;
        m_action->stop();
        ++m_finished;
        m_action->startWithTarget(m_target);
    }
}

void Forever::stop() {
    m_action->stop();
    Action::stop();
}

}  // namespace engine
