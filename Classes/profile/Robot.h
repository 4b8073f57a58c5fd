#pragma once
// The 100 built-in robot players that act as the player's friends.
#include <array>
#include <cstdint>

struct Robot {
    int8_t id;         // 1..100, position in the roster + 1
    int8_t character;  // 1..5: whose head picture the robot shows
    int8_t floor;      // 6..60: the highest floor it is shown to have reached
};

// A robot's display name is the text of this key followed by its id ("szKeyRobot17").
inline constexpr const char* kRobotNameKey = "szKeyRobot";

const std::array<Robot, 100>& robotRoster();
