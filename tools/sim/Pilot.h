#pragma once
// The simulated player's hands: the built-in player's rules with a skill level. It acts only by
// touches at the buttons on screen, like a person.
#include <memory>

#include "Career.h"
#include "SkillLevel.h"

namespace sim {

struct PilotReport {
    int lifePercent = 0;  // the player's life left, of its full life
    int deaths = 0;
    int revives = 0;
    int taps = 0;
    int shieldRaises = 0;
};

class Pilot {
public:
    virtual ~Pilot() = default;
    // A new floor attempt is on screen: its counts start at 0.
    virtual void beginFloor() = 0;
    // Looks at the running scene and touches what it wants, before the frame is stepped.
    virtual void beforeFrame(float dt) = 0;
    virtual PilotReport report() const = 0;
};

// Takes the revive offer as `revives` says; otherwise lets its countdown run out.
std::unique_ptr<Pilot> makePilot(const SkillLevel& skill, Revives revives);

}  // namespace sim
