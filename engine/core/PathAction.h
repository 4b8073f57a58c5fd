#pragma once
// Base of the actions that move a node along a path relative to where it started. Moves made by
// others while it runs (another move, the game itself) are kept and added to the path.
#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class PathAction : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit PathAction(double duration) : FiniteAction(duration) {}
    // Called at start with the node's position; returns nothing, lets the path fix its deltas.
    virtual void begin(Vec2 start) { (void)start; }
    // Offset from the start at progress t.
    virtual Vec2 offsetAt(float t) const = 0;

private:
    Vec2 m_start;
    Vec2 m_previous;
};

}  // namespace engine
