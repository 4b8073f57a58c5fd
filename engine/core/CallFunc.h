#pragma once
// Calls a function when reached (typically the last step of a sequence).
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Action.h"

namespace engine {

class CallFunc : public InstantAction {
public:
    // Takes any callable: one that receives the node the action runs on, or one without arguments.
    template <typename Function>
    static CallFunc* create(Function function) {
        if constexpr (std::is_invocable_v<Function&, Node*>)
            return createWithNode(std::function<void(Node*)>(std::move(function)));
        else
            return createPlain(std::function<void()>(std::move(function)));
    }
    Action* clone() const override;

private:
    explicit CallFunc(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    static CallFunc* createWithNode(std::function<void(Node*)> function);
    static CallFunc* createPlain(std::function<void()> function);
    void execute() override;

    std::function<void(Node*)> m_function;
};

}  // namespace engine
