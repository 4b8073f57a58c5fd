#pragma once
// One line of the simulator's CSV: one attempt at one floor by one career.
#include <cstdint>
#include <cstdio>
#include <string>

namespace sim {

struct FloorRow {
    int career = 0;
    std::string skill;
    bool upgrades = false;
    int revives = 0;          // 0 no, 1 once per attempt, 2 always
    long seed = 0;
    int attempt = 0;          // 1-based, within the career
    int floor = 0;            // 1-based, as the caption shows it
    bool won = false;
    double battleSeconds = 0; // from the scene on screen to the floor decided
    double careerSeconds = 0; // game time of the career when this attempt was decided
    int lifeLeft = 0;         // percent of the player's life when decided
    int deaths = 0;
    int revivesUsed = 0;
    int64_t goldBefore = 0;   // profile gold when the floor started
    int64_t goldEarned = 0;   // coins that reached the counter for this attempt
    int64_t spent = 0;        // gold spent on upgrades in the hub after this attempt
    int nextPrice = 0;        // cheapest step left after shopping (0: none)
    int character = 0, characterLevel = 0;  // what the attempt was played with (0-based)
    int weapon = 0, weaponLevel = 0;
    int shield = 0, shieldLevel = 0;
    int taps = 0;             // presses of the fire button
    int shieldRaises = 0;
    int toolsUsed = 0;
    int64_t frames = 0;
    double staminaWaitSeconds = 0;  // waited in the hub for stamina before this attempt
    bool shopsEveryFloor = false;
    int freezeGearAt = 0;
};

const char* floorRowHeader();
void writeFloorRow(std::FILE* out, const FloorRow& row);

}  // namespace sim
