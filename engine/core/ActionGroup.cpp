/*
 * Holds one reference to each non-null part from construction to destruction, so the parts live as
 * long as the group.
 */
#include "engine/core/ActionGroup.h"

namespace engine {

ActionGroup::ActionGroup(const std::vector<FiniteAction*>& actions) {
    for (FiniteAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
    }
}

ActionGroup::~ActionGroup() {
    for (FiniteAction* action : m_actions) action->release();
}

std::vector<FiniteAction*> ActionGroup::clonedActions() const {
    std::vector<FiniteAction*> copies;
    // The cast relies on a part's clone() returning a FiniteAction, although its declared type is
    // Action.
    for (FiniteAction* action : m_actions) copies.push_back(static_cast<FiniteAction*>(action->clone()));
    return copies;
}

}  // namespace engine
