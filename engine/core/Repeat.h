#pragma once
// Runs an action a number of times back to back.
#include "engine/core/Action.h"

namespace engine {

class Repeat : public FiniteAction {
public:
    static Repeat* create(FiniteAction* action, int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override { updateToTime(t * m_duration); }
    void updateToTime(double time) override;
    void stop() override;
    Action* clone() const override;

private:
    Repeat(FiniteAction* action, int times);

    FiniteAction* m_action;  // retained
    int m_times;
    int m_finished = 0;
    bool m_running = false;
};

}  // namespace engine
