/*
 * Evaluates a cubic curve as an offset from the start point, which begin records by making
 * absolute points relative.
 */
#include "engine/core/Bezier.h"

namespace engine {

Bezier* Bezier::to(float duration, const BezierPath& path) { return autoreleased(new Bezier(duration, path, true)); }

Bezier* Bezier::by(float duration, const BezierPath& path) { return autoreleased(new Bezier(duration, path, false)); }

Action* Bezier::clone() const { return autoreleased(new Bezier(m_duration, m_path, m_absolute)); }

void Bezier::begin(Vec2 start) {
    // Derived from the untouched m_path on each call. An absolute end of (110, 0) with start (10,
    // 0) becomes (100, 0).
    m_relative = m_path;
    if (!m_absolute) return;
    m_relative.control1 = m_path.control1 - start;
    m_relative.control2 = m_path.control2 - start;
    m_relative.end = m_path.end - start;
}

Vec2 Bezier::offsetAt(float t) const {
    // Eased progress may overshoot past 1; only the end itself snaps to the target.
    if (t == 1) return m_relative.end;
    const float u = 1 - t;
    // The start's own weight is left out because its offset is zero; at t = 0.5 these are 0.375,
    // 0.375 and 0.125.
    const float w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return m_relative.control1 * w1 + m_relative.control2 * w2 + m_relative.end * w3;
}

}  // namespace engine
