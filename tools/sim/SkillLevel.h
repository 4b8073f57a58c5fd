#pragma once
// The three kinds of simulated player: how fast they tap, how soon they answer a monster at the
// front, and whether they use the shield and the tools.
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SkillLevel {
    std::string name;
    double tapsPerSecond = 4;
    // From a monster standing at its post (about to strike) to the shield going up.
    double reactionSeconds = 0.5;
    bool usesShield = true;
    bool usesTools = true;
};

const std::vector<SkillLevel>& skillLevels();
std::optional<SkillLevel> skillLevelNamed(const std::string& name);

}  // namespace sim
