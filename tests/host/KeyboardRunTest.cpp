// A new player wins the first floor from the keyboard alone: the replay of keys kept with the
// gallery's replays, played by the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

TEST(KeyboardRun, TheFirstFloorIsWonFromTheKeyboardAlone) {
    TempFolder temp("keyboard-run");
    const fs::path data = fs::path(temp.path()) / "data", dump = fs::path(temp.path()) / "dump.txt";
    fs::create_directories(data);
    const std::string replay = std::string(QM_REPLAY_DIR) + "/keyboard-floor-1.replay";
    ASSERT_EQ(qmtest::runProgram(QM_HOST_BINARY, {"--headless", "--replay", replay, "--data-dir", data.string()}), 0);
    ASSERT_EQ(qmtest::runProgram(QM_PROFILE_TOOL, {"dump", (data / "pic1.png").string()}, dump.string()), 0);
    std::smatch floor;
    const std::string text = qmtest::readFile(dump);
    ASSERT_TRUE(std::regex_search(text, floor, std::regex("(^|\\n)floor = ([0-9]+)"))) << text;
    EXPECT_EQ(floor[2].str(), "1") << "the first floor was not won";
}
