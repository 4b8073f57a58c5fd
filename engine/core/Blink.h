#pragma once
// Toggles visibility `times` times over the duration; the node ends as visible as it began.
#include "engine/core/Action.h"

namespace engine {

class Blink : public FiniteAction {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    Blink(double duration, int times) : FiniteAction(duration), m_times(times < 1 ? 1 : times) {}

    int m_times;
    bool m_wasVisible = true;
};

}  // namespace engine
