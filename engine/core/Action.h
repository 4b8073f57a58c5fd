#pragma once
// Actions change a node over time. Time is kept in double precision and composite actions place
// their parts on one exact timeline, so a chain of 1/60 s frames reaches 9.5 s on frame 570 and
// what follows a delay starts in the very frame the delay ends.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/RefCounted.h"

namespace engine {

class Node;

class Action : public RefCounted {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is removed; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances the action by dt seconds of its own time.
    virtual void step(float dt) = 0;
    // A fresh, unstarted copy (the same action can then run on several nodes).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a fixed duration whose effect is a function of progress t in 0..1.
class FiniteAction : public Action {
public:
    // Times closer than this count as equal, so float frame steps land on exact boundaries.
    static constexpr double kTimeEpsilon = 1e-5;

    float getDuration() const { return static_cast<float>(m_duration); }
    double getElapsed() const { return m_elapsed; }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    // Applies the state at progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;
    // Applies the state `time` seconds after the start (clamped to the duration). Composite
    // actions override it to place their parts exactly; update(t) maps onto it.
    virtual void updateToTime(double time);

protected:
    explicit FiniteAction(double duration = 0) : m_duration(duration < 0 ? 0 : duration) {}
    void setDuration(double duration) { m_duration = duration < 0 ? 0 : duration; }

    double m_duration = 0;
    double m_elapsed = 0;
};

// Zero-duration action: its effect happens once, on the first step.
class InstantAction : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    InstantAction() : FiniteAction(0) {}
    // The one-time effect.
    virtual void execute() = 0;

private:
    bool m_executed = false;
};

// Runs all node actions; ticked once per frame through the scheduler with an early priority.
// It keeps each target alive while the target has actions.
class ActionRunner {
public:
    static constexpr int kSchedulerPriority = -1000000;
    static ActionRunner& shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActions(const Node* target) const;
    size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void tick(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; null once removed during a tick
        bool paused = false;
    };
    ActionRunner();
    // Makes sure the scheduler still ticks the runner (a full unschedule drops it).
    void hookIntoScheduler();
    Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry*> m_entries;
    bool m_ticking = false;
};

}  // namespace engine
