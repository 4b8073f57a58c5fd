#include "engine/core/Move.h"

namespace engine {

Move* Move::to(float duration, Vec2 position) { return autoreleased(new Move(duration, position, true)); }

Move* Move::by(float duration, Vec2 offset) { return autoreleased(new Move(duration, offset, false)); }

Action* Move::clone() const { return autoreleased(new Move(m_duration, m_value, m_absolute)); }

void Move::begin(Vec2 start) { m_delta = m_absolute ? m_value - start : m_value; }

// Eased progress may overshoot past 1; only the end itself snaps to the target.
Vec2 Move::offsetAt(float t) const { return t == 1 ? m_delta : m_delta * t; }

}  // namespace engine
