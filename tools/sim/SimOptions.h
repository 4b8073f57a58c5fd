/*
 * Holds what the simulator was asked to do; skills, upgrade choices, revive choices and seeds are
 * multiplied into careers.
 */
#pragma once
// The simulator's command line.
#include <string>
#include <vector>

#include "SkillLevel.h"

struct SimOptions {
    std::string outFile = "sim-run.csv";
    std::string assetDir;  // default: the built assets
    int jobs = 1;          // default: one per core
    std::vector<sim::SkillLevel> skills;
    std::vector<bool> upgradeChoices{false, true};
    std::vector<bool> reviveChoices{false, true};
    int seedsPerPlan = 1;
    long firstSeed = 1;
    int stuckAfter = 3;
    int lastFloor = 99;
    double maxHours = 12;
    bool draw = false;
    bool quiet = false;
    bool help = false;
};

// Fills `options` over its defaults; on false, `error` says why and the options shouldn't be used.
bool parseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);
std::string simUsage();
