#include "SkillLevel.h"

namespace sim {

const std::vector<SkillLevel>& skillLevels() {
    // low: a casual thumb that never looks at the shield or the tools; mid: what a player does
    // after a few floors; high: quick and uses everything it has.
    static const std::vector<SkillLevel> levels = {
        {"low", 3.0, 1.5, false, false},
        {"mid", 5.0, 0.6, true, true},
        {"high", 8.0, 0.2, true, true},
    };
    return levels;
}

std::optional<SkillLevel> skillLevelNamed(const std::string& name) {
    for (const SkillLevel& level : skillLevels())
        if (level.name == name) return level;
    return std::nullopt;
}

}  // namespace sim
