/*
 * Only creation and copying live here; FiniteAction's clock does the waiting.
 */
#include "engine/core/Delay.h"

namespace engine {

Delay* Delay::create(float duration) { return autoreleased(new Delay(duration)); }

Action* Delay::clone() const { return autoreleased(new Delay(m_duration)); }

}  // namespace engine
