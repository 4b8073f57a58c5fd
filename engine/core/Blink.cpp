/*
 * Derives visibility from progress alone, and restores the state saved at the start both at the
 * end and on an early stop.
 */
#include "engine/core/Blink.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) { return autoreleased(new Blink(duration, times)); }

Action* Blink::clone() const { return autoreleased(new Blink(m_duration, m_times)); }

void Blink::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target) return;
    if (t >= 1) {
        m_target->setVisible(m_wasVisible);
        return;
    }
    // Each blink is one hidden half followed by one shown half.
    const double phase = std::fmod(static_cast<double>(t) * m_times, 1.0);
    m_target->setVisible(phase >= 0.5);
}

void Blink::stop() {
    // Must precede the base stop(), which clears m_target.
    if (m_target) m_target->setVisible(m_wasVisible);
    FiniteAction::stop();
}

}  // namespace engine
