// Files that are not what they seem, as the game and its tools meet them: folders, fifos, links,
// huge or broken files, a file-size limit. Each gets a clear line and an exit code, never an
// abort or a hang, and a save that is there is never replaced.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;        // exit code; -1 when it did not exit by itself
    int signal = 0;       // the signal that ended it, if one did
    bool hung = false;    // still running at the deadline (then killed)
    std::string err;
};

// Only a hang should reach it: the longest run here (900 frames) takes over a minute on a busy
// two-core machine under the sanitizers.
constexpr auto kDeadline = std::chrono::seconds(240);

// Runs `binary` with stderr into a file and, when given, a file-size limit of `maxFileBytes`.
Outcome runGuarded(const std::string& binary, const std::vector<std::string>& args, const fs::path& errFile,
                   rlim_t maxFileBytes = RLIM_INFINITY) {
    std::vector<std::string> copy = args;
    copy.insert(copy.begin(), binary);
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        FILE* err = std::freopen(errFile.c_str(), "w", stderr);
        if (!err) _exit(126);
        if (maxFileBytes != RLIM_INFINITY) {
            rlimit limit{maxFileBytes, maxFileBytes};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    Outcome outcome;
    if (child < 0) return outcome;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            outcome.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!outcome.hung && WIFEXITED(status)) outcome.code = WEXITSTATUS(status);
    if (!outcome.hung && WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    outcome.err = qmtest::readFile(errFile);
    return outcome;
}

class FileFaults : public ::testing::Test {
protected:
    Outcome game(std::vector<std::string> args, rlim_t maxFileBytes = RLIM_INFINITY) {
        args.insert(args.begin(), {"--headless", "--frames", "30"});
        return runGuarded(QM_HOST_BINARY, args, m_dir / "stderr.txt", maxFileBytes);
    }
    fs::path data() {
        fs::create_directories(m_dir / "data");
        return m_dir / "data";
    }

    TempFolder m_temp{"qm-file-faults"};
    fs::path m_dir{m_temp.path()};
};

TEST_F(FileFaults, AReplayThatIsNoReplayFileIsNamed) {
    const fs::path folder = m_dir / "folder.replay", fifo = m_dir / "fifo.replay", huge = m_dir / "huge.replay",
                   missing = m_dir / "missing.replay";
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    { std::ofstream(huge) << "quillmoor-replay 1\n"; }
    fs::resize_file(huge, 300u << 20);  // sparse: 300 MB that take no disk
    const struct {
        fs::path replay;
        const char* reason;
    } cases[] = {{folder, "folder"}, {fifo, "fifo"}, {huge, "more than"}, {missing, "No such file"}};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.replay.string());
        const Outcome outcome = game({"--replay", bad.replay.string(), "--data-dir", data().string()});
        EXPECT_FALSE(outcome.hung);
        EXPECT_EQ(outcome.code, 1) << outcome.err;
        EXPECT_NE(outcome.err.find("cannot read the replay " + bad.replay.string()), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(bad.reason), std::string::npos) << outcome.err;
    }
}

TEST_F(FileFaults, AReplaysBadLineReachesTheTerminalEscaped) {
    const fs::path replay = m_dir / "escape.replay";
    { std::ofstream(replay) << "quillmoor-replay 1\n\x1b]2;owned\x07\x1b[2J\n"; }
    const Outcome outcome = game({"--replay", replay.string(), "--data-dir", data().string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x07'), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("unknown line \"\\x1b]2;owned\\x07\\x1b[2J\""), std::string::npos) << outcome.err;
}

TEST_F(FileFaults, ALogThatCannotBeWrittenIsSaidAndTheGameRuns) {
    const fs::path folder = m_dir / "logs", nowhere = m_dir / "no-such-folder" / "game.log",
                   fifo = m_dir / "log.fifo";
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const fs::path& log : {folder, nowhere, fifo}) {
        SCOPED_TRACE(log.string());
        const Outcome outcome = game({"--log", log.string(), "--data-dir", data().string()});
        EXPECT_FALSE(outcome.hung);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_NE(outcome.err.find("cannot write the log " + log.string()), std::string::npos) << outcome.err;
    }
}

TEST_F(FileFaults, ASaveInAFifoOrFolderIsLeftAndSaid) {
    const fs::path save = data() / "pic1.png";
    const auto kinds = {"fifo", "folder"};
    for (const std::string kind : kinds) {
        SCOPED_TRACE(kind);
        fs::remove_all(save);
        if (kind == "fifo") ASSERT_EQ(mkfifo(save.c_str(), 0644), 0);
        else fs::create_directories(save);
        // A recording reads the save too, before the game does.
        const Outcome outcome =
            game({"--data-dir", data().string(), "--autoplay", "--record", (m_dir / "run.replay").string()});
        EXPECT_FALSE(outcome.hung);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_NE(outcome.err.find("progress will not be saved: the save " + save.string()), std::string::npos)
            << outcome.err;
        EXPECT_EQ(fs::symlink_status(save).type(), kind == "fifo" ? fs::file_type::fifo : fs::file_type::directory);
    }
}

TEST_F(FileFaults, TheProfileToolLeavesASaveItCannotRead) {
    const fs::path save = data() / "pic1.png";
    fs::create_symlink("pic1.png", save);  // a loop: unreadable, for root too
    for (const char* command : {"dump", "set"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command, save.string()};
        if (std::string(command) == "set") args.insert(args.end(), {"gold", "5"});
        const Outcome outcome = runGuarded(QM_PROFILE_TOOL, args, m_dir / "stderr.txt");
        EXPECT_EQ(outcome.code, 1);
        EXPECT_NE(outcome.err.find("cannot read " + save.string() + ": " + strerror(ELOOP)), std::string::npos)
            << outcome.err;
        EXPECT_TRUE(fs::is_symlink(save));
    }
}

TEST_F(FileFaults, AFileSizeLimitFailsTheSaveNotTheGame) {
    // Smaller than one save: every write of the profile fails with EFBIG.
    const Outcome outcome = game({"--data-dir", data().string(), "--autoplay"}, 600);
    EXPECT_EQ(outcome.signal, 0) << "killed by signal " << outcome.signal;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("cannot save progress to " + (data() / "pic1.png").string()), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find(strerror(EFBIG)), std::string::npos) << outcome.err;

    const fs::path save = data() / "pic1.png";
    const Outcome tool = runGuarded(QM_PROFILE_TOOL, {"set", save.string(), "gold", "5"}, m_dir / "tool.txt", 600);
    EXPECT_EQ(tool.signal, 0);
    EXPECT_EQ(tool.code, 1) << tool.err;
    EXPECT_FALSE(fs::exists(save));
}

// A copy of the built assets with one file's bytes replaced.
TEST_F(FileFaults, BrokenAssetsAreCountedWithTheMissingOnes) {
    const fs::path assets = m_dir / "assets";
    fs::copy(QM_ASSET_DIR, assets, fs::copy_options::recursive);
    { std::ofstream(assets / "xml/gate.xml", std::ios::trunc) << "not a table"; }
    { std::ofstream(assets / "loading/loading-bar-0.png", std::ios::trunc) << "not a picture"; }
    fs::remove(assets / "loading/loading-bar-1.png");
    const fs::path log = m_dir / "game.log";
    // Long enough for the built-in player to start the first floor, which reads the floor table.
    const Outcome outcome =
        runGuarded(QM_HOST_BINARY, {"--headless", "--frames", "900", "--autoplay", "--assets", assets.string(),
                                    "--data-dir", data().string(), "--log", log.string()},
                   m_dir / "stderr.txt");
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("3 asset files were missing or broken, 2 of them broken (first: "
                               "loading/loading-bar-0.png)"),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("see the log " + log.string()), std::string::npos) << outcome.err;
}

}  // namespace
