/*
 * Computes the fixed table of 100 robots at compile time and hands out a reference to it. Floors
 * come from a list for ids up to 40 and from a formula after that.
 */
#include "profile/Robot.h"

#include <cstddef>

namespace {

// Floors of robots 1..40, in id order; from robot 41 on each floor appears twice, rising.
constexpr int8_t kEarlyFloors[40] = {
    6,  6,  7,  8,  9,                                                               // 1-5
    12, 13, 13, 14, 14, 16, 16, 16, 17, 17, 18, 18, 19, 20, 20,                      // 6-20
    22, 22, 23, 23, 24, 24, 24, 25, 25, 26, 27, 27, 27, 28, 28, 29, 29, 30, 30, 30,  // 21-40
};

constexpr int8_t characterOf(int id) {
    if (id <= 5) return 1;
    if (id <= 20) return 2;
    if (id <= 40) return 3;
    if (id <= 70) return 4;
    return 5;
}

constexpr std::array<Robot, 100> buildRoster() {
    std::array<Robot, 100> roster{};
    for (int id = 1; id <= 100; ++id) {
        // The list is indexed by id - 1. After it the floor rises by one every two ids: 41 and 42
        // give 31, and 100 gives 31 + 59 / 2 = 60.
        int8_t floor = id <= 40 ? kEarlyFloors[id - 1] : static_cast<int8_t>(31 + (id - 41) / 2);
        roster[static_cast<size_t>(id - 1)] = Robot{static_cast<int8_t>(id), characterOf(id), floor};
    }
    return roster;
}

constexpr std::array<Robot, 100> kRoster = buildRoster();

}  // namespace

const std::array<Robot, 100>& robotRoster() { return kRoster; }
