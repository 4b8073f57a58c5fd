/*
 * Runs another action on bent progress. The wrapper keeps the clock, and update sends the curve's
 * value straight to the inner action's update, so the inner action's own step and elapsed time
 * play no part. Start and stop are passed on to keep both bound to the same node.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kOvershoot = 1.70158f;
}

Ease* Ease::create(FiniteAction* action, Curve curve) {
    if (!action) return nullptr;
    return autoreleased(new Ease(action, curve));
}

Ease::Ease(FiniteAction* action, Curve curve) : FiniteAction(action->getDuration()), m_action(action), m_curve(curve) {
    m_action->retain();
}

Ease::~Ease() { m_action->release(); }

Action* Ease::clone() const { return create(static_cast<FiniteAction*>(m_action->clone()), m_curve); }

float Ease::apply(Curve curve, float t) {
    // Pins both ends exactly; the ExponentialIn formula alone would give about 0.001 at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
    case Curve::BackIn:
        // Dips below zero first: t = 0.5 gives about -0.088.
        return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Curve::BackOut: {
        const float u = t - 1;
        return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
    }
    case Curve::BackInOut: {
        const float s = kOvershoot * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
        // Shifts u to -1..0 for the second half; both halves give 0.5 where they meet.
        u -= 2;
        return 0.5f * (u * u * ((s + 1) * u + s)) + 1;
    }
    case Curve::ExponentialIn:
        return std::pow(2.0f, 10 * (t - 1));
    case Curve::ExponentialOut:
        return 1 - std::pow(2.0f, -10 * t);
    case Curve::ExponentialInOut:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    }
    return t;
}

void Ease::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    m_action->startWithTarget(target);
}

void Ease::update(float t) { m_action->update(apply(m_curve, t)); }

void Ease::stop() {
    m_action->stop();
    FiniteAction::stop();
}

}  // namespace engine
