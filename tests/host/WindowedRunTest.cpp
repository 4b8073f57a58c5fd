// Runs of the real binary in a window on a bare X server (Xvfb, no window manager): what a player
// sees full-screen, and what the terminal shows when there is no sound device.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <signal.h>
#include <sys/wait.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// A private X server, stopped at the end of the test. Xvfb picks a free display itself and writes
// its number to a pipe once it accepts clients, so parallel tests never race for one. It must not
// reset when a client leaves: a reset writes the number again, into a pipe nobody reads, and dies.
class BareXServer {
public:
    BareXServer() {
        if (!fs::exists(kXvfb)) return;
        for (int attempt = 0; attempt < 5 && m_display.empty(); ++attempt) start();
    }
    ~BareXServer() { stop(); }
    const std::string& display() const { return m_display; }

private:
    void start() {
        int ready[2];
        if (pipe(ready) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char digits[16] = {};
        // It exits without a word if it cannot start.
        const ssize_t got = m_pid > 0 ? read(ready[0], digits, sizeof digits - 1) : -1;
        close(ready[0]);
        // Servers starting side by side can still trip over each other and die just after saying
        // their number: one that is gone a moment later is replaced.
        if (got > 0 && stillRunningAfter(std::chrono::milliseconds(300))) {
            m_display = ":" + std::string(digits, static_cast<size_t>(got - (digits[got - 1] == '\n')));
            return;
        }
        stop();
    }
    bool stillRunningAfter(std::chrono::milliseconds pause) {
        std::this_thread::sleep_for(pause);
        if (waitpid(m_pid, nullptr, WNOHANG) == 0) return true;
        m_pid = -1;
        return false;
    }
    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    std::string m_display;
};

// The child sees the X server and the machine's real sound setup, not the test's dummy drivers.
class WindowEnvironment {
public:
    explicit WindowEnvironment(const std::string& display) {
        for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
            if (const char* value = std::getenv(name)) m_saved.emplace_back(name, value);
        setenv("DISPLAY", display.c_str(), 1);
        // The X server, and the machine's own sound setup (no dummy driver).
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("SDL_AUDIODRIVER");
    }
    ~WindowEnvironment() {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        for (const auto& [name, value] : m_saved) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};

class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (m_x.display().empty()) GTEST_SKIP() << "no Xvfb on this machine";
    }
    BareXServer m_x;
    TempFolder m_temp{"qm-windowed"};
    fs::path m_dir{m_temp.path()};
};

}  // namespace

TEST_F(WindowedRun, FullscreenFillsTheScreenWithThePicture) {
    const fs::path full = m_dir / "full.png", sized = m_dir / "sized.png";
    const std::vector<std::string> common{"--frames", "240", "--seed", "3", "--clock", "1798761600"};
    std::vector<std::string> fullArgs = common, sizedArgs = common;
    fullArgs.insert(fullArgs.end(),
                    {"--fullscreen", "--data-dir", (m_dir / "a").string(), "--screenshot", full.string()});
    sizedArgs.insert(sizedArgs.end(),
                     {"--headless", "--size", "1280x800", "--data-dir", (m_dir / "b").string(), "--screenshot",
                      sized.string()});
    int code = -1;
    {
        WindowEnvironment environment(m_x.display());
        code = qmtest::runProgram(QM_HOST_BINARY, fullArgs);
    }
    ASSERT_EQ(code, 0);
    ASSERT_EQ(qmtest::runProgram(QM_HOST_BINARY, sizedArgs), 0);
    int width = 0, height = 0, otherWidth = 0, otherHeight = 0, channels = 0;
    unsigned char* screen = stbi_load(full.c_str(), &width, &height, &channels, 4);
    unsigned char* window = stbi_load(sized.c_str(), &otherWidth, &otherHeight, &channels, 4);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    // The screen shows what a window of its size shows; a picture drawn for the screen into a
    // smaller window would leave most of it unpainted or shifted.
    size_t different = 0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width == otherWidth && height == otherHeight) {
        for (size_t i = 0; i < count * 4; i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(screen[i + c] - window[i + c]) > 16) {
                    ++different;
                    break;
                }
    }
    stbi_image_free(screen);
    stbi_image_free(window);
    ASSERT_EQ(otherWidth, width);
    EXPECT_LT(static_cast<double>(different) / static_cast<double>(count), 0.02) << different << " pixels differ";
}

TEST_F(WindowedRun, NoSoundDeviceIsOneLogLineAndASilentTerminal) {
    const fs::path log = m_dir / "game.log", err = m_dir / "stderr.txt";
    int code = -1;
    {
        WindowEnvironment environment(m_x.display());
        code = qmtest::runProgram(QM_HOST_BINARY, {"--frames", "30", "--data-dir", (m_dir / "data").string(), "--log",
                                                   log.string()},
                                  (m_dir / "stdout.txt").string(), err.string());
    }
    ASSERT_EQ(code, 0);
    EXPECT_EQ(qmtest::readFile(err), "");
    const std::string text = qmtest::readFile(log);
    const std::regex deviceLine("Audio: [^\n]*(device|Hz)");
    const std::ptrdiff_t deviceLines =
        std::distance(std::sregex_iterator(text.begin(), text.end(), deviceLine), std::sregex_iterator());
    EXPECT_EQ(deviceLines, 1) << text;
}

TEST_F(WindowedRun, AWindowLargerThanTheScreenOpensFittedToIt) {
    const fs::path shot = m_dir / "big.png";
    int code = -1;
    {
        WindowEnvironment environment(m_x.display());
        code = qmtest::runProgram(QM_HOST_BINARY, {"--size", "3000x2000", "--frames", "30", "--data-dir",
                                                   (m_dir / "data").string(), "--screenshot", shot.string()});
    }
    ASSERT_EQ(code, 0);
    int width = 0, height = 0, channels = 0;
    unsigned char* picture = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(picture, nullptr);
    stbi_image_free(picture);
    // The bare X server's screen is 1280 x 800 and has no panels.
    EXPECT_LE(width, 1280);
    EXPECT_LE(height, 800);
    EXPECT_GE(width, 400);
}
