#pragma once
// Runs its actions at the same time; it lasts as long as the longest of them.
#include <initializer_list>
#include <vector>

#include "engine/core/ActionGroup.h"

namespace engine {

class Parallel : public ActionGroup {
public:
    static Parallel* create(std::initializer_list<FiniteAction*> actions);
    static Parallel* create(const std::vector<FiniteAction*>& actions);

    void startWithTarget(Node* target) override;
    void updateToTime(double time) override;
    void stop() override;
    Action* clone() const override;

private:
    explicit Parallel(const std::vector<FiniteAction*>& actions);

    std::vector<bool> m_done;
};

}  // namespace engine
