/*
 * Plays its parts on one timeline by walking them in order at each update and comparing the given
 * time with each part's start and end. Each part moves from Waiting to Running to Done and is
 * never run again until startWithTarget resets the states.
 */
#include "engine/core/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) {
    return create(std::vector<FiniteAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteAction*>& actions) : ActionGroup(actions) {
    double total = 0;
    for (FiniteAction* action : m_actions) total += action->getDuration();
    setDuration(total);
    m_states.assign(m_actions.size(), State::Waiting);
}

Action* Sequence::clone() const { return create(clonedActions()); }

void Sequence::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_states.assign(m_actions.size(), State::Waiting);
}

void Sequence::updateToTime(double time) {
    Node* target = m_target;
    double start = 0;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        FiniteAction* action = m_actions[i];
        const double end = start + action->getDuration();
        if (m_states[i] == State::Done) {
            start = end;
            continue;
        }
        if (time + kTimeEpsilon < start) return;
        if (m_states[i] == State::Waiting) {
            action->startWithTarget(target);
            m_states[i] = State::Running;
        }
        // With parts of 1 and 2 seconds, time 1.5 ends the first at its full duration, then starts
        // the second with 0.5.
        if (time + kTimeEpsilon < end) {
            action->updateToTime(time - start);
            return;
        }
        action->updateToTime(action->getDuration());
        // The part stopped the whole sequence (a call that stops the node's actions).
        if (m_target != target) return;
        action->stop();
        m_states[i] = State::Done;
        start = end;
    }
}

void Sequence::stop() {
    // Only a part caught midway needs stopping: waiting parts never started, and done ones were
    // stopped in updateToTime.
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (m_states[i] == State::Running) m_actions[i]->stop();
    FiniteAction::stop();
}

}  // namespace engine
