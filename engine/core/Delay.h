#pragma once
// Waits; used to space the parts of a sequence.
#include "engine/core/Action.h"

namespace engine {

class Delay : public FiniteAction {
public:
    static Delay* create(float duration);
    void update(float) override {}
    Action* clone() const override;

private:
    explicit Delay(double duration) : FiniteAction(duration) {}
};

}  // namespace engine
