/*
 * Turns progress t into an offset from the start: a straight line along m_delta plus a parabola on
 * y. begin must run first, since it sets m_delta.
 */
#include "engine/core/Jump.h"

#include <cmath>

namespace engine {

Jump* Jump::to(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new Jump(duration, position, true, height, jumps));
}

Jump* Jump::by(float duration, Vec2 offset, float height, int jumps) {
    return autoreleased(new Jump(duration, offset, false, height, jumps));
}

Action* Jump::clone() const { return autoreleased(new Jump(m_duration, m_value, m_absolute, m_height, m_jumps)); }

void Jump::begin(Vec2 start) { m_delta = m_absolute ? m_value - start : m_value; }

Vec2 Jump::offsetAt(float t) const {
    // Eased progress may overshoot past 1; only the end itself snaps to the target.
    if (t == 1) return m_delta;
    // phase is the progress within the current hop. With 2 jumps of height 40, t = 0.25 gives
    // phase 0.5 and lift 40, and t = 0.5 gives phase 0 and lift 0.
    const double phase = std::fmod(static_cast<double>(t) * m_jumps, 1.0);
    const double lift = m_height * 4 * phase * (1 - phase);
    return {m_delta.x * t, static_cast<float>(lift + m_delta.y * t)};
}

}  // namespace engine
