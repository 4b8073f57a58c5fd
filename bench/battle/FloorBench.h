#pragma once
// What the battle's benchmarks share: the process-wide malloc counter and the heaviest floor.
#include <atomic>
#include <cstdint>

// Every malloc of the process so far (the counting allocator is in FloorBench.cpp).
extern std::atomic<uint64_t> g_allocations;

// The floor index with the most monsters.
int heaviestFloorIndex();

// The sprite frames a battle draws from.
void loadBattleFrames();

// Every live monster walking inside the play area, short of its stop, with no hold before it moves.
void spreadMonstersInPlayArea();
