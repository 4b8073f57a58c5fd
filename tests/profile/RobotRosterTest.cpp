/*
 * Checks the robot roster against samples from each character's range, then walks the whole list
 * to see that ids run from 1 without gaps and floors never go down.
 */
#include <gtest/gtest.h>

#include "profile/Robot.h"

namespace {

TEST(RobotRoster, HundredRobotsWithTheirCharacterAndFloor) {
    const auto& roster = robotRoster();
    struct Sample {
        int id, character, floor;
    };
    const Sample samples[] = {
        {1, 1, 6},   {2, 1, 6},   {3, 1, 7},   {5, 1, 9},   {6, 2, 12},  {11, 2, 16}, {20, 2, 20},
        {21, 3, 22}, {27, 3, 24}, {33, 3, 27}, {40, 3, 30}, {41, 4, 31}, {42, 4, 31}, {43, 4, 32},
        {70, 4, 45}, {71, 5, 46}, {72, 5, 46}, {73, 5, 47}, {99, 5, 60}, {100, 5, 60},
    };
    for (const Sample& s : samples) {
        // Ids start at 1 and indexes at 0, so robot 100 is read at index 99.
        const Robot& robot = roster[size_t(s.id - 1)];
        EXPECT_EQ(robot.character, s.character) << s.id;
        EXPECT_EQ(robot.floor, s.floor) << s.id;
    }
    for (size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(roster[i].id, int(i) + 1);
        if (i > 0) {
            EXPECT_GE(roster[i].floor, roster[i - 1].floor) << i + 1;
        }
    }
}

}  // namespace
