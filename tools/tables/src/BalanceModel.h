#pragma once
// A plain model of one floor and of a whole career, to put numbers on the balance:
// what a floor demands against what a player with a given loadout brings.
#include <string>
#include <vector>

#include "TableModel.h"

namespace tables {

// Item ids 0-based as the profile counts them, levels 1-based as the tables do.
struct Loadout {
    int character = 0, characterLevel = 1;
    int weapon = 0, weaponLevel = 1;
    int shield = 0, shieldLevel = 1;
};

struct FloorDemand {
    int monsters = 0, bosses = 0;
    double life = 0;          // life the monsters enter with, summed
    double attackRate = 0;    // damage per second if every monster stood at the front at once
    double spawnSeconds = 0;  // when the last monster sets off
};

struct FloorOutcome {
    bool won = false;
    double seconds = 0;
    double lifeLeft = 0;      // share of the player's life
    double damagePerShot = 0; // average, against this floor's mean defence
    int shots = 0;
    int gold = 0;
};

// How the model plays: a steady tapper who rests when the clip is empty and raises the shield
// whenever it is ready and a monster stands at the front. No tools, no revive.
struct Tactics {
    double tapsPerSecond = 4;
    int restUntil = 20;  // bullets back in the clip before tapping again
};

FloorDemand floorDemand(const TableModel& tables, int floor);
FloorOutcome playFloor(const TableModel& tables, int floor, const Loadout& loadout, const Tactics& tactics = {});

// A whole run from floor 1 to the last: packs granted as the game grants them, the raise offers
// after passed floors, and (for a player who spends) gold spent after each floor on the cheapest
// next level of the items in use.
enum class Spending { Nothing, OffersOnly, GoldOnly, Everything };

struct CareerStep {
    int floor = 0;
    Loadout loadout;
    FloorOutcome outcome;
    long long goldTotal = 0;  // earned so far
    long long goldSpent = 0;
    int nextUpgradePrice = 0; // cheapest next level of the items in use after this floor
};

std::vector<CareerStep> playCareer(const TableModel& tables, Spending spending, const Tactics& tactics = {});

// docs/balance.md tables, as markdown.
std::string balanceReport(const TableModel& tables);

}  // namespace tables
