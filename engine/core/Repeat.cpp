/*
 * Maps the total elapsed time onto rounds of one shared action, starting and stopping it once per
 * round. One updateToTime() call can finish several rounds when the time jumps.
 */
#include "engine/core/Repeat.h"

#include <algorithm>


namespace engine {

Repeat* Repeat::create(FiniteAction* action, int times) {
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

// A negative count becomes 0, giving a duration of 0 and no rounds.
Repeat::Repeat(FiniteAction* action, int times) : m_action(action), m_times(std::max(0, times)) {
    m_action->retain();
    setDuration(static_cast<double>(m_action->getDuration()) * m_times);
}

Repeat::~Repeat() { m_action->release(); }

Action* Repeat::clone() const {
    return create(static_cast<FiniteAction*>(m_action->clone()), m_times);
}

void Repeat::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_finished = 0;
    m_running = false;
}

void Repeat::updateToTime(double time) {
    Node* target = m_target;
    const double length = m_action->getDuration();
    while (m_finished < m_times) {
        // With a 2 s action repeated 3 times, time 5 completes the rounds starting at 0 and 2 and
        // gives the third a local time of 1.
        const double start = m_finished * length;
        if (time + kTimeEpsilon < start) return;
        if (!m_running) {
            m_action->startWithTarget(m_target);
            m_running = true;
        }
        if (time + kTimeEpsilon < start + length) {
            m_action->updateToTime(time - start);
            return;
        }
        m_action->updateToTime(length);
        // The round stopped the repeat itself.
        if (m_target != target) return;
        m_action->stop();
        m_running = false;
        ++m_finished;
    }
}

void Repeat::stop() {
    // Between rounds the action is already stopped, so it isn't stopped twice.
    if (m_running) m_action->stop();
    m_running = false;
    FiniteAction::stop();
}

}  // namespace engine
