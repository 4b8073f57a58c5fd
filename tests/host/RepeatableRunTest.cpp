// Two headless runs of the real binary with the same seed and clock end on the same bytes: the
// same profile, the same scene state and the same picture; another seed draws other friends and
// other daily messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kNewYear = 1798761600;  // 2027-01-01 00:00 UTC
constexpr long long kOneDay = 86400;

struct RunResult {
    std::string profile;
    std::string digest;
    std::string picture;
};

// The scene digest the host logs at exit.
std::string digestIn(const std::string& log) {
    std::smatch match;
    if (!std::regex_search(log, match, std::regex("scene digest ([0-9a-f]{16}) over ([0-9]+) nodes"))) return {};
    return match[1].str() + "/" + match[2].str();
}

class RepeatableRun : public ::testing::Test {
protected:
    // A profile started the day before, so the launch below is a new day and robots write.
    void SetUp() override {
        ASSERT_EQ(qmtest::runProgram(QM_HOST_BINARY, {"--headless", "--frames", "5", "--seed", "1", "--clock",
                                                      std::to_string(kNewYear - kOneDay), "--data-dir",
                                                      (m_dir / "start").string()}),
                  0);
        ASSERT_TRUE(fs::exists(m_dir / "start/pic1.png"));
    }

    RunResult runFromStart(const std::string& name, long seed) {
        const fs::path data = m_dir / name;
        fs::create_directories(data);
        fs::copy_file(m_dir / "start/pic1.png", data / "pic1.png", fs::copy_options::overwrite_existing);
        const fs::path log = m_dir / (name + ".log"), shot = m_dir / (name + ".png");
        // The built-in player plays as soon as there is something to play.
        EXPECT_EQ(qmtest::runProgram(QM_HOST_BINARY, {"--headless", "--autoplay", "--frames", "400", "--seed",
                                                      std::to_string(seed),
                                                      "--clock", std::to_string(kNewYear + 3600), "--data-dir",
                                                      data.string(), "--log", log.string(), "--screenshot",
                                                      shot.string()}),
                  0);
        return {qmtest::readFile(data / "pic1.png"), digestIn(qmtest::readFile(log)), qmtest::readFile(shot)};
    }

    TempFolder m_temp{"qm-repeatable"};
    fs::path m_dir{m_temp.path()};
};

}  // namespace

TEST_F(RepeatableRun, SameSeedAndClockEndOnTheSameBytes) {
    const RunResult first = runFromStart("a", 5);
    const RunResult second = runFromStart("b", 5);
    ASSERT_EQ(first.profile.size(), 892u);
    ASSERT_FALSE(first.digest.empty());
    ASSERT_FALSE(first.picture.empty());
    EXPECT_TRUE(first.profile == second.profile);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_TRUE(first.picture == second.picture);
    // The day's robot messages are drawn from the seed: another seed, another profile.
    EXPECT_FALSE(first.profile == runFromStart("c", 6).profile);
}

TEST_F(RepeatableRun, TheClockStartsWhereItIsTold) {
    // A profile made on a later day stamps that day as its last daily reset.
    const fs::path data = m_dir / "fresh";
    ASSERT_EQ(qmtest::runProgram(QM_HOST_BINARY, {"--headless", "--frames", "3", "--clock", std::to_string(kNewYear),
                                                  "--data-dir", data.string()}),
              0);
    const fs::path dump = m_dir / "dump.txt";
    ASSERT_EQ(qmtest::runProgram(QM_PROFILE_TOOL, {"dump", (data / "pic1.png").string()}, dump.string()), 0);
    const std::string fields = qmtest::readFile(dump);
    EXPECT_NE(fields.find("last_day = " + std::to_string(kNewYear / kOneDay)), std::string::npos) << fields;
    EXPECT_NE(fields.find("last_stamina_time = " + std::to_string(kNewYear)), std::string::npos) << fields;
}
