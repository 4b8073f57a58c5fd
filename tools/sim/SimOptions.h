#pragma once
// The simulator's command line.
#include <string>
#include <vector>

#include "Career.h"
#include "SkillLevel.h"

struct SimOptions {
    std::string outFile = "sim-run.csv";
    std::string assetDir;  // default: the built assets
    int jobs = 1;          // default: one per core
    std::vector<sim::SkillLevel> skills;
    std::vector<bool> upgradeChoices{false, true};
    std::vector<sim::Revives> reviveChoices{sim::Revives::No, sim::Revives::Always};
    sim::ShopRule shop = sim::ShopRule::AfterLoss;
    int freezeGearAt = 0;
    int seedsPerPlan = 1;
    long firstSeed = 1;
    int stuckAfter = 3;
    int lastFloor = 99;
    double maxHours = 12;
    int shard = 1, shardCount = 1;  // runs the shard-th of shardCount slices of the careers
    bool coldStart = false;         // every career loads the game itself, in the order of the plans
    std::vector<std::string> mergeFiles;  // merge these CSV files of shards into outFile instead
    bool draw = false;
    bool quiet = false;
    bool help = false;
};

// Fills `options` over its defaults; on false, `error` says why and the options shouldn't be used.
bool parseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);
std::string simUsage();
