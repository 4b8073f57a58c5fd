#pragma once
// Animates a percentage (a progress meter filling up or a cool-down emptying). The node it runs on
// must also be a ProgressTarget; on any other node the action only lets its time pass.
#include "engine/core/Action.h"

namespace engine {

// What a node offers so ProgressAction can drive it; percentages run from 0 to 100.
class ProgressTarget {
public:
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;

protected:
    ~ProgressTarget() = default;
};

class ProgressAction : public FiniteAction {
public:
    // From the target's percentage when the action starts to `percent`; a meter that stands full
    // starts again from empty, so running the same refill once more shows it filling up.
    static ProgressAction* to(float duration, float percent);
    static ProgressAction* fromTo(float duration, float fromPercent, float toPercent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    ProgressAction(double duration, bool fromCurrent, float from, float to)
        : FiniteAction(duration), m_fromCurrent(fromCurrent), m_from(from), m_to(to) {}

    bool m_fromCurrent;
    float m_from;
    float m_to;
    float m_start = 0;
    ProgressTarget* m_meter = nullptr;
};

}  // namespace engine
