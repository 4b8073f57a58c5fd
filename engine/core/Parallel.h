#pragma once
// Runs its actions at the same time; it lasts as long as the longest of them.
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Parallel : public FiniteAction {
public:
    static Parallel* create(std::initializer_list<FiniteAction*> actions);
    static Parallel* create(const std::vector<FiniteAction*>& actions);
    ~Parallel() override;

    void startWithTarget(Node* target) override;
    void update(float t) override { updateToTime(t * m_duration); }
    void updateToTime(double time) override;
    void stop() override;
    Action* clone() const override;

private:
    explicit Parallel(const std::vector<FiniteAction*>& actions);

    std::vector<FiniteAction*> m_actions;  // retained
    std::vector<bool> m_done;
};

}  // namespace engine
