#pragma once
// Runs another action faster (speed > 1) or slower; the speed may change while it runs.
#include "engine/core/Action.h"

namespace engine {

class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_action->isDone(); }
    void step(float dt) override { m_action->step(dt * m_speed); }
    void stop() override;
    Action* clone() const override;

    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    Action* getInnerAction() const { return m_action; }

private:
    Speed(Action* action, float speed);

    Action* m_action;  // retained
    float m_speed;
};

}  // namespace engine
