#pragma once
// Calls a function when reached (typically the last step of a sequence).
#include <functional>

#include "engine/core/Action.h"

namespace engine {

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> function);
    // The function receives the node the action runs on.
    static CallFunc* create(std::function<void(Node*)> function);
    Action* clone() const override;

private:
    explicit CallFunc(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    void execute() override;

    std::function<void(Node*)> m_function;
};

}  // namespace engine
