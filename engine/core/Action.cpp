/*
 * Turns frame time into progress for timed actions. step adds to the clock and hands the capped
 * time to updateToTime, which calls update with a fraction of the duration. Restarting resets the
 * clock, so an action can run again.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { m_target = target; }

void Action::stop() { m_target = nullptr; }

void FiniteAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

bool FiniteAction::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

void FiniteAction::step(float dt) {
    m_elapsed += dt;
    updateToTime(std::min(m_elapsed, m_duration));
}

void FiniteAction::updateToTime(double time) {
    // Tested before the division below, so a zero duration goes straight to its end state.
    if (m_duration <= 0 || time + kTimeEpsilon >= m_duration) {
        update(1);
        return;
    }
    update(static_cast<float>(std::max(0.0, time) / m_duration));
}

void InstantAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_executed = false;
}

void InstantAction::update(float) {
    if (m_executed) return;
    m_executed = true;
    execute();
}

}  // namespace engine
