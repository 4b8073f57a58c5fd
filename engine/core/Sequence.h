#pragma once
// Runs its actions one after the other on one timeline: each starts in the frame the one before
// it ends, with the left-over time of that frame.
#include <initializer_list>
#include <vector>

#include "engine/core/ActionGroup.h"

namespace engine {

class Sequence : public ActionGroup {
public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteAction*> actions);
    static Sequence* create(const std::vector<FiniteAction*>& actions);

    void startWithTarget(Node* target) override;
    void updateToTime(double time) override;
    void stop() override;
    Action* clone() const override;

private:
    enum class State { Waiting, Running, Done };
    explicit Sequence(const std::vector<FiniteAction*>& actions);

    std::vector<State> m_states;
};

}  // namespace engine
