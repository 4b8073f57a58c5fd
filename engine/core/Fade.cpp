#include "engine/core/Fade.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

Fade* Fade::to(float duration, uint8_t opacity) { return autoreleased(new Fade(duration, opacity)); }

Action* Fade::clone() const { return autoreleased(new Fade(m_duration, m_to)); }

void Fade::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_from = target->getOpacity();
}

void Fade::update(float t) {
    if (!m_target) return;
    const float value = m_from + (static_cast<float>(m_to) - m_from) * t;
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
