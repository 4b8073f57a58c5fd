/*
 * Turns one finished floor attempt into a line of CSV text, with the column titles kept as a
 * separate string so that rows from several careers can share one heading.
 */
#include "FloorRow.h"

#include <cinttypes>

namespace sim {

const char* floorRowHeader() {
    // The names follow the argument order in writeFloorRow; a column added or moved in one place
    // must change in both.
    return "career,skill,upgrades,revives,seed,attempt,floor,result,battle_seconds,career_seconds,life_left,"
           "deaths,revives_used,gold_before,gold_earned,spent,next_price,character,character_level,weapon,"
           "weapon_level,shield,shield_level,taps,shield_raises,tools_used,frames,stamina_wait_seconds,shop,freeze_gear_at\n";
}

void writeFloorRow(std::FILE* out, const FloorRow& r) {
    // Levels are stored from 0 and written from 1, so a stored weaponLevel of 4 prints as 5; the
    // ids beside them print unchanged.
    std::fprintf(out,
                 "%d,%s,%d,%d,%ld,%d,%d,%s,%.3f,%.3f,%d,%d,%d,%" PRId64 ",%" PRId64 ",%" PRId64
                 ",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%" PRId64 ",%.3f,%s,%d\n",
                 r.career, r.skill.c_str(), r.upgrades ? 1 : 0, r.revives, r.seed, r.attempt, r.floor,
                 r.won ? "won" : "lost", r.battleSeconds, r.careerSeconds, r.lifeLeft, r.deaths, r.revivesUsed,
                 r.goldBefore, r.goldEarned, r.spent, r.nextPrice, r.character, r.characterLevel + 1, r.weapon,
                 r.weaponLevel + 1, r.shield, r.shieldLevel + 1, r.taps, r.shieldRaises, r.toolsUsed, r.frames,
                 r.staminaWaitSeconds, r.shopsEveryFloor ? "every-floor" : "after-loss", r.freezeGearAt);
}

}  // namespace sim
