#include "engine/core/Fade.h"

#include <algorithm>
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
    // An eased fade may overshoot; opacity stops at its ends instead of wrapping around.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

}  // namespace engine
