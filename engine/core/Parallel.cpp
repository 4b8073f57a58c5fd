/*
 * Feeds one group clock to the parts: each gets the group's time until its own length is reached,
 * then is brought to its end, stopped and marked in m_done. The marks are reset at every start and
 * keep a finished part from being updated or stopped again.
 */
#include "engine/core/Parallel.h"

#include <algorithm>

namespace engine {

Parallel* Parallel::create(std::initializer_list<FiniteAction*> actions) {
    return create(std::vector<FiniteAction*>(actions));
}

Parallel* Parallel::create(const std::vector<FiniteAction*>& actions) {
    return autoreleased(new Parallel(actions));
}

Parallel::Parallel(const std::vector<FiniteAction*>& actions) : ActionGroup(actions) {
    double longest = 0;
    for (FiniteAction* action : m_actions) longest = std::max(longest, static_cast<double>(action->getDuration()));
    // Parts of 1 s and 3 s give a group of 3 s; an empty list gives 0.
    setDuration(longest);
    m_done.assign(m_actions.size(), false);
}

Action* Parallel::clone() const { return create(clonedActions()); }

void Parallel::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_done.assign(m_actions.size(), false);
    for (FiniteAction* action : m_actions) action->startWithTarget(target);
}

void Parallel::updateToTime(double time) {
    Node* target = m_target;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_done[i]) continue;
        FiniteAction* action = m_actions[i];
        const double duration = action->getDuration();
        if (time + kTimeEpsilon < duration) {
            action->updateToTime(time);
            if (m_target != target) return;
            continue;
        }
        // A part is given its exact end time, not the group's: at 1.2 s a 1 s part still gets 1.
        action->updateToTime(duration);
        // The part stopped the whole group.
        if (m_target != target) return;
        action->stop();
        m_done[i] = true;
    }
}

void Parallel::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_done[i]) m_actions[i]->stop();
    FiniteAction::stop();
}

}  // namespace engine
