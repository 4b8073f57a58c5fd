#include "engine/core/CallFunc.h"

#include "engine/core/Node.h"

namespace engine {

CallFunc* CallFunc::createPlain(std::function<void()> function) {
    if (!function) return autoreleased(new CallFunc(nullptr));
    return autoreleased(new CallFunc([function = std::move(function)](Node*) { function(); }));
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

Action* CallFunc::clone() const { return autoreleased(new CallFunc(m_function)); }

void CallFunc::execute() {
    if (!m_function) return;
    // The call may remove the node; keep it alive until the call returns.
    Node* target = m_target;
    if (target) target->retain();
    m_function(target);
    if (target) target->release();
}

}  // namespace engine
