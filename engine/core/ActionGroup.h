#pragma once
// Base of the actions made of a list of parts: it keeps the parts alive and copies them.
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class ActionGroup : public FiniteAction {
public:
    ~ActionGroup() override;

    void update(float t) override { updateToTime(t * m_duration); }

protected:
    // Null entries are skipped.
    explicit ActionGroup(const std::vector<FiniteAction*>& actions);
    // Unstarted copies of the parts, for clone().
    std::vector<FiniteAction*> clonedActions() const;

    std::vector<FiniteAction*> m_actions;  // retained
};

}  // namespace engine
