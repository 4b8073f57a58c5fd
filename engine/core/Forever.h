/*
 * An endless action that owns its clock and counts repetitions, since it has no duration to
 * inherit from FiniteAction.
 */
#pragma once
// Repeats an action until it is stopped.
#include <cstdint>

#include "engine/core/Action.h"

namespace engine {

class Forever : public Action {
public:
    static Forever* create(FiniteAction* action);
    ~Forever() override;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void stop() override;
    Action* clone() const override;

private:
    explicit Forever(FiniteAction* action);

    FiniteAction* m_action;  // retained
    double m_elapsed = 0;
    // Completed repetitions; times the length, it gives the start of the current one.
    int64_t m_finished = 0;
};

}  // namespace engine
