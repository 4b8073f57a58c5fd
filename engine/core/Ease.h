/*
 * A wrapper that takes its duration from the action it holds and passes that action reshaped
 * progress, with a factory for each curve.
 */
#pragma once
// Reshapes the progress of another action (slow start, overshoot, ...).
#include "engine/core/Action.h"

namespace engine {

class Ease : public FiniteAction {
public:
    // The Back curves leave the 0..1 range on the way, so a wrapped action must cope with progress
    // below 0 or above 1; the Exponential ones stay inside it.
    enum class Curve { BackIn, BackOut, BackInOut, ExponentialIn, ExponentialOut, ExponentialInOut };

    // Returns null for a null action, and so do the shorthands below.
    static Ease* create(FiniteAction* action, Curve curve);
    static Ease* backIn(FiniteAction* action) { return create(action, Curve::BackIn); }
    static Ease* backOut(FiniteAction* action) { return create(action, Curve::BackOut); }
    static Ease* backInOut(FiniteAction* action) { return create(action, Curve::BackInOut); }
    static Ease* exponentialIn(FiniteAction* action) { return create(action, Curve::ExponentialIn); }
    static Ease* exponentialOut(FiniteAction* action) { return create(action, Curve::ExponentialOut); }
    static Ease* exponentialInOut(FiniteAction* action) { return create(action, Curve::ExponentialInOut); }
    // The curve itself: 0 at t = 0 and 1 at t = 1.
    static float apply(Curve curve, float t);
    ~Ease() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    Ease(FiniteAction* action, Curve curve);

    FiniteAction* m_action;  // retained
    Curve m_curve;
};

}  // namespace engine
