#pragma once
// One career of a simulated player: a fresh profile, floor 1 onwards, until the player is stuck,
// wins the last floor or runs out of game time. Runs in the calling process, which it takes over:
// the engine's stage and the game's singletons are process-wide, so one career per process.
#include <cstdint>
#include <cstdio>
#include <string>

#include "SkillLevel.h"

namespace sim {

struct CareerPlan {
    int index = 0;
    SkillLevel skill;
    bool buysUpgrades = false;
    bool revives = false;  // takes the revive offer, once per attempt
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

// Writes one CSV row per attempt to `csv` (no header). False when the game could not start.
bool runCareer(const CareerPlan& plan, const SimSettings& settings, std::FILE* csv, CareerStats& stats);

}  // namespace sim
