// The built-in player in the real binary: from a new profile it clears the first floor, the same
// command replays byte for byte, and on floor 60 with the starting gear it loses.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs the host binary with its built-in player and judges the run by its exit code, its log and
// its saved profile. play() fixes the seed, the clock and the frame count and hands back the log
// and the save; floorEvents() then picks the floor events out of that log, while floorOf() has the
// profile tool dump the save to find its floor. Runs are kept apart by name, which picks the data
// folder and the log file.
constexpr const char* kClock = "1798100000";

class AutoplayRun : public ::testing::Test {
protected:
    struct Run {
        std::string log;
        std::string profile;
    };

    // An existing data folder is kept, so a test can put a prepared pic1.png there first, as the
    // floor 60 test does under "high".
    Run play(const std::string& name, long frames) {
        const fs::path data = m_dir / name, log = m_dir / (name + ".log");
        fs::create_directories(data);
        EXPECT_EQ(qmtest::runProgram(QM_HOST_BINARY, {"--headless", "--autoplay", "--seed", "3", "--clock", kClock,
                                                      "--frames", std::to_string(frames), "--data-dir", data.string(),
                                                      "--log", log.string()}),
                  0);
        return {qmtest::readFile(log), qmtest::readFile(data / "pic1.png")};
    }
    // The floor index the saved profile is on.
    int floorOf(const std::string& name) {
        const fs::path dump = m_dir / (name + ".dump");
        EXPECT_EQ(qmtest::runProgram(QM_PROFILE_TOOL, {"dump", (m_dir / name / "pic1.png").string()}, dump.string()), 0);
        std::smatch match;
        // The match points into the searched text, so text has to stay a named variable until the
        // group has been read.
        const std::string text = qmtest::readFile(dump);
        if (!std::regex_search(text, match, std::regex("(^|\\n)floor = ([0-9]+)"))) return -1;
        return std::stoi(match[2].str());
    }
    // The floor events of the log, in order.
    static std::vector<std::string> floorEvents(const std::string& log) {
        std::vector<std::string> events;
        // The iterator keeps a pointer to this regex, so it cannot be a temporary. Group 1 drops
        // the prefix: "statistics 4 S,ch0" gives "S,ch0".
        const std::regex event("statistics 4 ([SEF],ch[0-9]+)");
        for (std::sregex_iterator it(log.begin(), log.end(), event), end; it != end; ++it) events.push_back((*it)[1]);
        return events;
    }

    TempFolder m_folder{"autoplay"};
    // Initialised from m_folder, so it must stay declared after it.
    const fs::path m_dir{m_folder.path()};
};

}  // namespace

TEST_F(AutoplayRun, ClearsTheFirstFloorTheSameWayEveryTime) {
    const Run first = play("a", 2200);
    const std::vector<std::string> events = floorEvents(first.log);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2), (std::vector<std::string>{"S,ch0", "E,ch0"}));
    const auto next = std::find(events.begin(), events.end(), "S,ch1");
    EXPECT_NE(next, events.end());
    EXPECT_GE(floorOf("a"), 1);

    const Run second = play("b", 2200);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both logs whole, as EXPECT_EQ
    // would.
    EXPECT_TRUE(first.log == second.log);
    EXPECT_TRUE(first.profile == second.profile);
}

TEST_F(AutoplayRun, LosesOnFloorSixtyWithTheStartingGear) {
    fs::create_directories(m_dir / "high");
    ASSERT_EQ(qmtest::runProgram(QM_PROFILE_TOOL, {"set", (m_dir / "high/pic1.png").string(), "floor", "60"},
                                 (m_dir / "set.out").string(), (m_dir / "set.err").string()),
              0);
    const Run run = play("high", 3000);  // the title, then the fall and the revive countdown
    const std::vector<std::string> events = floorEvents(run.log);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "S,ch60");
    EXPECT_EQ(events[1], "F,ch60");
    EXPECT_LT(floorOf("high"), 60);
}
