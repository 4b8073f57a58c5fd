// What someone new to the project meets on the command line: mistakes are named on stderr with an
// exit code, and every tool explains itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Holds until the child has been waited for; runProgram also returns -1 when the child could
    // not be started or was ended by a signal, so -1 is distinct from the exit codes 0, 1 and 2
    // expected below.
    int code = -1;
    std::string out;
    std::string err;
};

class FirstRun : public ::testing::Test {
protected:
    // Captures both streams through files in the test's folder. The same two files are truncated
    // by the next call, but their text is copied into the Outcome first, so results of earlier
    // runs in a test stay valid.
    Outcome run(const std::string& binary, const std::vector<std::string>& args) {
        const fs::path out = m_dir / "stdout.txt", err = m_dir / "stderr.txt";
        Outcome outcome;
        outcome.code = qmtest::runProgram(binary, args, out.string(), err.string());
        outcome.out = qmtest::readFile(out);
        outcome.err = qmtest::readFile(err);
        return outcome;
    }
    // Takes the list by value because it puts its own options in front. The limit of 30 frames
    // makes a game that starts properly end by itself, so the wait in runProgram returns.
    Outcome host(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--frames", "30"});
        return run(QM_HOST_BINARY, args);
    }
    // A copy of the built assets without one file.
    fs::path assetsWithout(const std::string& file) {
        // One copy per test: a recursive copy without an overwrite option throws when it meets
        // files that are already there. The file must be relative to the asset root, since joining
        // an absolute path would discard the copy's folder.
        const fs::path copy = m_dir / "assets";
        fs::copy(QM_ASSET_DIR, copy, fs::copy_options::recursive);
        fs::remove(copy / file);
        return copy;
    }

    TempFolder m_temp{"qm-first-run"};
    // Initialised from m_temp, so it has to stay declared after it; members are built in
    // declaration order.
    fs::path m_dir{m_temp.path()};
};

}  // namespace

TEST_F(FirstRun, AnOptionIsNoValueOfAnother) {
    // The child inherits this folder, so a parser that took --headless as the screenshot's name
    // would leave a file of that name here.
    const fs::path cwd = fs::current_path();
    const Outcome outcome = run(QM_HOST_BINARY, {"--screenshot", "--headless", "--frames", "2"});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find("--screenshot needs a value"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(cwd / "--headless"));
}

TEST_F(FirstRun, AnAssetFolderThatIsNoneStopsTheGameAndIsNamed) {
    const fs::path nowhere = m_dir / "no-such-assets";
    Outcome outcome = host({"--assets", nowhere.string(), "--data-dir", (m_dir / "data").string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find(nowhere.string() + " does not exist"), std::string::npos) << outcome.err;

    // Second case: the folder exists but holds nothing, which needs its own message, naming a file
    // that was looked for.
    const fs::path empty = m_dir / "empty";
    fs::create_directories(empty);
    outcome = host({"--assets", empty.string(), "--data-dir", (m_dir / "data").string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find(empty.string() + " has no atlases"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("pic0.png"), std::string::npos) << outcome.err;
}

TEST_F(FirstRun, OneMissingFileIsToleratedAndCountedAtExit) {
    const fs::path assets = assetsWithout("loading/loading-bar-0.png");
    const fs::path log = m_dir / "game.log";
    const Outcome outcome = host({"--assets", assets.string(), "--data-dir", (m_dir / "data").string(), "--log",
                                  log.string()});
    // One absent picture is no reason to fail, unlike an unusable asset folder, which gives 1
    // above.
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.err.find("1 asset file was missing (loading/loading-bar-0.png); see the log " + log.string()), std::string::npos)
        << outcome.err;
    EXPECT_NE(qmtest::readFile(log).find("loading/loading-bar-0.png"), std::string::npos);

    // Counterpart run on the same data folder but without the reduced copy: the word must not
    // appear at all, which ties the message above to the removed file.
    const Outcome clean = host({"--data-dir", (m_dir / "data").string()});
    EXPECT_EQ(clean.code, 0);
    EXPECT_EQ(clean.err.find("missing"), std::string::npos) << clean.err;
}

TEST_F(FirstRun, ADataFolderThatCannotBeWrittenIsReportedAndTheGameRuns) {
    // A plain file in the parent's place makes creating the folder fail for every user, root
    // included, which permission bits would not do.
    const fs::path file = m_dir / "a-file";
    { std::ofstream(file) << "x"; }
    const fs::path data = file / "saves";  // below a file: can never be made
    const Outcome outcome = host({"--data-dir", data.string()});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.err.find("progress will not be saved: cannot create " + data.string()), std::string::npos)
        << outcome.err;
}

TEST_F(FirstRun, EveryToolAnswersHelp) {
    for (const char* tool : {QM_HOST_BINARY, QM_PROFILE_TOOL, QM_TABLES_TOOL, QM_NET_TOOL, QM_ART_TOOL, QM_FONTS_TOOL,
                             QM_EFFECT_TEXTURES_TOOL, QM_SOUNDS_TOOL}) {
        const fs::path before = fs::current_path();
        // Help is an answer, not an error, so it belongs on stdout with exit code 0.
        const Outcome outcome = run(tool, {"--help"});
        EXPECT_EQ(outcome.code, 0) << tool << "\n" << outcome.err;
        // Leaves out the first letter so that both "Usage" and "usage" match.
        EXPECT_NE(outcome.out.find("sage"), std::string::npos) << tool << ": " << outcome.out;
        EXPECT_FALSE(fs::exists(before / "--help")) << tool << " took --help for a folder";
    }
}

TEST_F(FirstRun, DecodingAFileThatIsNoTableSaysSo) {
    const fs::path plain = m_dir / "plain.txt";
    { std::ofstream(plain) << "hello, this is no table\n"; }
    const Outcome outcome = run(QM_TABLES_TOOL, {"decode", plain.string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("no scrambled table"), std::string::npos) << outcome.err;
    // Nothing may reach stdout on failure, or a redirected result would look like a decoded table.
    EXPECT_TRUE(outcome.out.empty());

    // The opposite case: a built table decodes with exit code 0, and an opening angle bracket
    // shows that markup came out.
    const Outcome table = run(QM_TABLES_TOOL, {"decode", std::string(QM_ASSET_DIR) + "/xml/person.xml"});
    EXPECT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find("<"), std::string::npos);
}

TEST_F(FirstRun, TheNetToolNamesAConnectionErrorOnStderr) {
    // Port 1 on this machine: nothing listens there.
    const Outcome outcome = run(QM_NET_TOOL, {"--server", "127.0.0.1:1", "--wait", "2", "getFriendList"});
    EXPECT_EQ(outcome.code, 1);
    // The request is still printed on stdout although the connection fails; the error goes to
    // stderr, so the two can be told apart.
    EXPECT_NE(outcome.out.find("{\"cmd\":100"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("cannot connect to 127.0.0.1:1"), std::string::npos) << outcome.err;
}
