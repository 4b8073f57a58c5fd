#pragma once
// Removes its node from the parent (through the node's own, overridable removal).
#include "engine/core/Action.h"

namespace engine {

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    Action* clone() const override { return create(); }

private:
    RemoveSelf() = default;
    void execute() override;
};

}  // namespace engine
