/*
 * Wraps one retained action and scales only the dt it is stepped with, so at speed 2 a step of 0.1
 * reaches it as 0.2.
 */
#include "engine/core/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) {
    if (!action) return nullptr;
    return autoreleased(new Speed(action, speed));
}

Speed::Speed(Action* action, float speed) : m_action(action), m_speed(speed) { m_action->retain(); }

Speed::~Speed() { m_action->release(); }

Action* Speed::clone() const { return create(m_action->clone(), m_speed); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

void Speed::stop() {
    m_action->stop();
    Action::stop();
}

}  // namespace engine
