#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

using qmtest::readFile;

int run(const std::string& binary, const std::vector<std::string>& args) { return qmtest::runProgram(binary, args); }

int runHost(const std::vector<std::string>& args) { return run(QM_HOST_BINARY, args); }

struct Picture {
    int width = 0, height = 0;
    size_t colours = 0;
    double largestShare = 1;  // the most common colour's share of all pixels
};

bool load(const fs::path& file, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    std::map<uint32_t, size_t> counts;
    const size_t pixels = static_cast<size_t>(out.width) * out.height;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = data + i * 4;
        ++counts[p[0] << 16 | p[1] << 8 | p[2]];
    }
    stbi_image_free(data);
    size_t largest = 0;
    for (const auto& [colour, n] : counts) largest = std::max(largest, n);
    out.colours = counts.size();
    out.largestShare = static_cast<double>(largest) / static_cast<double>(pixels);
    return true;
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_temp.valid());
        m_dir = m_temp.path();
    }
    TempFolder m_temp{"qm-host"};
    fs::path m_dir;
};

}  // namespace

TEST_F(HeadlessRun, ShowcaseWritesARealPictureOfTheLastFrame) {
    const fs::path shot = m_dir / "out.png";
    ASSERT_EQ(runHost({"--headless", "--showcase", "--frames", "120", "--seed", "7", "--data-dir", m_dir.string(),
                       "--screenshot", shot.string()}),
              0);
    Picture picture;
    ASSERT_TRUE(load(shot, picture));
    EXPECT_EQ(picture.width, 900);
    EXPECT_EQ(picture.height, 480);
    EXPECT_GT(picture.colours, 500u);
    EXPECT_LT(picture.largestShare, 0.8);
}

TEST_F(HeadlessRun, SizeAndScreenshotEveryFrames) {
    const fs::path shots = m_dir / "shots";
    ASSERT_EQ(runHost({"--headless", "--size", "480x320", "--frames", "30", "--screenshot-every", "10", shots.string(),
                       "--log", (m_dir / "qm.log").string()}),
              0);
    for (const char* name : {"frame-000010.png", "frame-000020.png", "frame-000030.png"}) {
        Picture picture;
        ASSERT_TRUE(load(shots / name, picture)) << name;
        EXPECT_EQ(picture.width, 480);
        EXPECT_EQ(picture.height, 320);
    }
    EXPECT_FALSE(fs::exists(shots / "frame-000040.png"));
    EXPECT_GT(fs::file_size(m_dir / "qm.log"), 0u);
}

TEST_F(HeadlessRun, SameSeedSamePicture) {
    const fs::path a = m_dir / "a.png", b = m_dir / "b.png";
    ASSERT_EQ(runHost({"--headless", "--frames", "20", "--seed", "5", "--screenshot", a.string()}), 0);
    ASSERT_EQ(runHost({"--headless", "--frames", "20", "--seed", "5", "--screenshot", b.string()}), 0);
    const std::string first = readFile(a);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == readFile(b));
}

TEST_F(HeadlessRun, BadOptionsAndUnwritableScreenshotFail) {
    EXPECT_EQ(runHost({"--frames", "zero"}), 2);
    EXPECT_EQ(runHost({"--help"}), 0);
    // An unwritable screenshot is a failure, not a silent success.
    EXPECT_NE(runHost({"--headless", "--frames", "2", "--screenshot", (m_dir / "no/such/dir/x.png").string()}), 0);
    // A server the client refuses is not silently replaced by the default one.
    EXPECT_EQ(runHost({"--headless", "--frames", "2", "--data-dir", m_dir.string(), "--server", "file://x:80"}), 1);
}

// The game loads cleanly, writes its profile on the first run and reads it back on the next: a value
// changed in between survives, so the second run neither failed to read the file nor started afresh.
TEST_F(HeadlessRun, GameLoadsCleanlyAndKeepsItsProfileAcrossRuns) {
    const fs::path save = m_dir / "pic1.png";
    const fs::path log = m_dir / "game.log";
    const std::vector<std::string> args{"--headless", "--frames", "200", "--data-dir", m_dir.string(), "--log",
                                        log.string()};
    ASSERT_EQ(runHost(args), 0);
    ASSERT_TRUE(fs::exists(save));
    // Loading opens every atlas, sound, table and picture the first scenes use: none may be missing.
    const std::string logText = readFile(log);
    for (const char* missing : {"no frame", "no picture", "cannot find", "cannot open", "cannot load"})
        EXPECT_EQ(logText.find(missing), std::string::npos) << missing << " in:\n" << logText;
    EXPECT_EQ(fs::file_size(save), 892u);
    ASSERT_EQ(run(QM_PROFILE_TOOL, {"set", save.string(), "gold", "4321"}), 0);

    ASSERT_EQ(runHost(args), 0);
    EXPECT_EQ(fs::file_size(save), 892u);
    const fs::path dump = m_dir / "dump.txt";
    const std::string command = std::string(QM_PROFILE_TOOL) + " dump " + save.string() + " > " + dump.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(readFile(dump).find("gold = 4321"), std::string::npos);
}

// Headless frames do not depend on how fast the machine decodes pictures: the same frame count
// always ends past the loading bar, on the scene that follows it, which fills the screen.
TEST_F(HeadlessRun, LoadingHandsOverAtTheSameFrameOnEveryMachine) {
    const fs::path loading = m_dir / "loading.png", after = m_dir / "after.png";
    ASSERT_EQ(runHost({"--headless", "--frames", "60", "--data-dir", m_dir.string(), "--screenshot",
                       loading.string()}),
              0);
    ASSERT_EQ(runHost({"--headless", "--frames", "300", "--data-dir", m_dir.string(), "--screenshot",
                       after.string()}),
              0);
    Picture bar, scene;
    ASSERT_TRUE(load(loading, bar));
    ASSERT_TRUE(load(after, scene));
    EXPECT_GT(bar.largestShare, 0.8) << "the loading scene is a bar on black";
    EXPECT_LT(scene.largestShare, 0.5);
    EXPECT_GT(scene.colours, 100u);
}
