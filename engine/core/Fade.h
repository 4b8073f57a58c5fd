#pragma once
// Opacity change from the node's current opacity to a target value.
#include <cstdint>

#include "engine/core/Action.h"

namespace engine {

class Fade : public FiniteAction {
public:
    static Fade* in(float duration) { return to(duration, 255); }
    static Fade* out(float duration) { return to(duration, 0); }
    static Fade* to(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Fade(double duration, uint8_t opacity) : FiniteAction(duration), m_to(opacity) {}

    uint8_t m_from = 255;
    uint8_t m_to;
};

}  // namespace engine
