#include "SkillLevel.h"

namespace sim {

const std::vector<SkillLevel>& skillLevels() {
    // low: a casual thumb that never looks at the shield or the tools; mid: what a player does
    // after a few floors; high: quick and uses everything it has.
    static const std::vector<SkillLevel> levels = {
        {"low", 2.5, 1.5, false, false},
        {"mid", 4.0, 0.6, true, true},
        {"high", 6.0, 0.25, true, true},
    };
    return levels;
}

std::optional<SkillLevel> skillLevelNamed(const std::string& name) {
    for (const SkillLevel& level : skillLevels())
        if (level.name == name) return level;
    return std::nullopt;
}

}  // namespace sim
