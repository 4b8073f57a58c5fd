#pragma once
// Instant actions that show or hide their node.
#include "engine/core/Action.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    Action* clone() const override { return create(); }

private:
    Show() = default;
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Action* clone() const override { return create(); }

private:
    Hide() = default;
    void execute() override;
};

}  // namespace engine
