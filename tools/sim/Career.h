#pragma once
// One career of a simulated player: a fresh profile, floor 1 onwards, until the player is stuck,
// wins the last floor or runs out of game time. Runs in the calling process, which it takes over:
// the engine's stage and the game's singletons are process-wide, so one career per process.
#include <cstdint>
#include <cstdio>
#include <string>

#include "SkillLevel.h"

namespace sim {

// How often a career takes the revive the battle offers at a death.
enum class Revives { No = 0, Once = 1, Always = 2 };
// When a spending career goes to the hub to shop: after a loss (and after a win when it has the
// stamina to start again at once), or after every won floor whatever the wait for stamina.
enum class ShopRule { AfterLoss, EveryFloor };

struct CareerPlan {
    int index = 0;
    SkillLevel skill;
    bool buysUpgrades = false;
    Revives revives = Revives::No;
    ShopRule shop = ShopRule::AfterLoss;
    int freezeGearAt = 0;  // from this floor on (1-based) it buys nothing; 0: never frozen
    long seed = 1;
    int stuckAfter = 3;    // losses of one floor that end the career
    int lastFloor = 99;    // 1-based
    double maxHours = 12;  // game time
    double maxAttemptSeconds = 900;  // an attempt still undecided then counts as lost
};

struct SimSettings {
    std::string assetDir;
    int width = 900, height = 480;
    bool draw = false;     // visit the scene on the null renderer every frame (as a window would)
    int64_t clockStart = 1767268800;  // 2026-01-01 12:00 UTC
};

struct CareerStats {
    double gameSeconds = 0;
    double cpuSeconds = 0;
    int attempts = 0;
    int floorsWon = 0;
    int highestFloor = 0;
    std::string ending;  // "top", "stuck N", "time"
    long rssAfterFirstKb = 0;  // resident memory once the first attempt is counted
    long rssEndKb = 0;         // and when the career ends
};

// Loads what every career only reads (the tables, the pictures' frames, the texts) into this
// process, so careers forked from it start warm, decoding the pictures on `threads` threads.
// False when the game's data cannot be read.
bool warmUp(const SimSettings& settings, int threads);

// Writes one CSV row per attempt to `csv` (no header). False when the game could not start.
bool runCareer(const CareerPlan& plan, const SimSettings& settings, std::FILE* csv, CareerStats& stats);

}  // namespace sim
