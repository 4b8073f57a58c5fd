/*
 * Runs the command-line profile tool as a separate process on saves the store has made, then
 * judges it by exit status, printed text and the bytes left in the folder. Arguments are quoted
 * into a shell command, its output is collected, and a dump can be split into a map of names and
 * values. The store and the tool compete for the same folder, so a test chooses whether the store
 * is closed first. After a run that closes it, earlier store pointers are dead and the test
 * launches again to see what the game would read.
 */
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "ProfileFixture.h"

namespace {

using ProfileTool = ProfileFixture;

// The result of one run. The status is -1 if the tool could not be started or was ended by a
// signal, and out holds standard output without the error text.
struct ToolRun {
    int status;
    std::string out;
};

// Makes one shell word of any text. Inside single quotes the shell changes nothing but a quote
// ends the word, so each one is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// Runs the tool while the store, like a running game, holds the data folder.
ToolRun runToolBesideTheGame(const std::vector<std::string>& args) {
    // Brings the file up to date, so the tool does not read a save older than the store's record.
    ZDEncrypt::flushIfOpen();
    std::string command = quoted(QM_PROFILE_TOOL);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " 2>/dev/null";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // Reads until the output ends before pclose, so a long dump cannot leave the tool stuck on a
    // full pipe.
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    // pclose returns a wait status, which holds an exit code only if the process ended by itself.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the tool with the data folder free, as after the game has quit.
ToolRun runTool(const std::vector<std::string>& args) {
    ZDEncrypt::flushIfOpen();
    // Closing the store gives up its hold on the folder, without which set would refuse to write.
    ZDEncrypt::destroyInstance();
    return runToolBesideTheGame(args);
}

// "name = value  # note" lines by name, values without the note.
std::map<std::string, std::string> fields(const std::string& dump) {
    std::map<std::string, std::string> byName;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        // Looks for the equals sign without a space after it, so a field with an empty value is
        // found too.
        size_t equals = line.find(" =");
        if (equals == std::string::npos) continue;
        // The value starts three characters after the match: at 7 in "gold = 321". An empty field
        // such as "messages =" ends before that point, and substr would throw there, so it is
        // handled apart.
        std::string value = equals + 3 <= line.size() ? line.substr(equals + 3) : "";
        // Without a note find returns npos and the whole value is kept; "20000  # 2024-10-04 UTC"
        // becomes "20000".
        value = value.substr(0, value.find("  #"));
        byName[line.substr(0, equals)] = value;
    }
    return byName;
}

TEST_F(ProfileTool, DumpShowsTheStoresFileByName) {
    ZDEncrypt* store = launch();
    store->setGoldCount(321);
    store->setDiamondCount(12);
    store->setToolCountById(3, 4);
    store->setWeaponLVLById(2, 6);
    store->setIsUnWeaponById(2, true);
    store->setCurChapterLvl(8);

    // Built while the store is still open. The store counts friends from 0 and the tool from 1, so
    // index 0 is printed as 1.
    std::string friends;
    for (int i = 0; i < 100; ++i) {
        if (store->getIsFriendById(i)) friends += (friends.empty() ? "" : " ") + std::to_string(i + 1);
    }

    ToolRun run = runTool({"dump", savePath()});
    ASSERT_EQ(run.status, 0);
    auto byName = fields(run.out);
    // Unlock flags are printed as the indexes that are set, levels as all sixteen values in order.
    const std::map<std::string, std::string> expected = {
        {"user_name", "\"UserName\""}, {"floor", "8"}, {"gold", "321"}, {"diamonds", "12"},
        {"stamina", "30"}, {"tools", "0 0 0 4"}, {"weapon.unlocked", "0 2"},
        {"weapon.level", "0 0 6 0 0 0 0 0 0 0 0 0 0 0 0 0"}, {"friends", friends},
        {"friend_count", "15"}, {"message_count", "0"}, {"messages", ""},
        {"last_day", std::to_string(kToday)}, {"music_volume", "0.75"}, {"first_time", "1"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(byName[name], value) << name;
    // Checked on the raw output because fields removes the note.
    EXPECT_NE(run.out.find("last_day = 20000  # 2024-10-04 UTC"), std::string::npos);

    ToolRun help = runTool({"--help"});
    ASSERT_EQ(help.status, 0);
    // The spaces on both sides stop a name from matching inside a longer one.
    for (const auto& [name, value] : byName) EXPECT_NE(help.out.find("  " + name + " "), std::string::npos) << name;
}

TEST_F(ProfileTool, SetWritesAProfileTheGameReads) {
    launch();
    // A single run takes many name and value pairs. A dotted number changes one slot, while a name
    // without it replaces the whole list.
    ToolRun run = runTool({"set", savePath(), "gold", "5000", "tools.1", "9", "character.level.3", "4",
                       "shield.unlocked", "0,2,5", "friends", "1 2 3", "messages", "12 41 22",
                       "last_day", std::to_string(kToday - 1), "endless_stamina", "1",
                       "music_volume", "0.5", "user_name", "Support Copy"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("gold = 5000"), std::string::npos);
    EXPECT_EQ(fileBytes().size(), ProfileRecord::kBytes);
    // The lock file stays behind after a run; a temporary file must not.
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"pic1.png", "pic1.png.lock"}));

    ZDEncrypt* store = launch();
    EXPECT_EQ(store->getGoldCount(), 5000);
    EXPECT_EQ(store->getToolCountById(1), 9);
    EXPECT_EQ(store->getCharLVLById(3), 4);
    EXPECT_TRUE(store->getIsUnSheildById(5));
    // Shows that the list was replaced and not merely added to.
    EXPECT_FALSE(store->getIsUnSheildById(1));
    EXPECT_EQ(store->getFriendCnt(), 3);
    // Friend 3 on the command line is index 2 in the store.
    EXPECT_TRUE(store->getIsFriendById(2));
    EXPECT_EQ(store->getMessageCnt(), 3);
    EXPECT_EQ(store->getMsgArrayById(1), 41);
    EXPECT_TRUE(store->getIsEndlessManual());
    EXPECT_FLOAT_EQ(store->getMusicVolume(), 0.5f);
    EXPECT_STREQ(store->getUsername(), "Support Copy");
    EXPECT_TRUE(store->getIsNewDay()) << "last_day was set to yesterday";
}

TEST_F(ProfileTool, BadInputLeavesTheFileAlone) {
    launch();
    const std::vector<uint8_t> before = fileBytes();
    // Code 12 is valid by itself, so the refusal can come only from the number of codes, one more
    // than the list holds.
    std::string manyCodes;
    for (int i = 0; i < 101; ++i) manyCodes += "12 ";
    // All these ids exist, but together they are one more than the limit of fifty friends.
    std::string fiftyOne;
    for (int id = 1; id <= 51; ++id) fiftyOne += std::to_string(id) + " ";
    const std::vector<std::vector<std::string>> cases = {
        {"gold", "abc"},          {"gold", "99999999999"},     {"floor", "200"},
        {"nope", "1"},            {"tools.4", "1"},            {"tools", "1 2 3"},
        {"friends", "0"},         {"friends", "101"},          {"first_time", "2"},
        {"music_volume", "nan"},  {"user_name", std::string(64, 'a')},
        {"messages", manyCodes},  {"gold", "1", "stamina"},
        // Values the game would read clamped are refused here.
        {"gold", "-1"},           {"diamonds", "-20"},         {"stamina", "-5"},
        {"tools.0", "-1"},        {"floor", "99"},             {"floor", "-1"},
        {"character", "5"},       {"shield", "4"},             {"weapon", "7"},
        {"weapon.level.2", "-1"}, {"music_volume", "1.5"},     {"effect_volume", "-0.1"},
        {"last_stamina_countdown", "301"}, {"messages", "12 1011"}, {"messages", "13"},
        {"friend_count", "51"},   {"friends", fiftyOne},
    };
    // The store stays closed throughout the loop, so a changed byte could come only from the tool.
    // A row with a valid pair before the bad part must leave the file alone too: nothing is
    // written until all of it is accepted.
    for (const auto& pair : cases) {
        std::vector<std::string> args = {"set", savePath()};
        args.insert(args.end(), pair.begin(), pair.end());
        EXPECT_NE(runTool(args).status, 0) << pair[0] << " " << pair[1];
        EXPECT_EQ(fileBytes(), before) << pair[0];
    }
    EXPECT_NE(runTool({"dump", m_folder + "/missing.png"}).status, 0);
}

TEST_F(ProfileTool, SetNamesTheRangeItRefuses) {
    launch();
    // Closes the store the way runTool does. The command is built here because runTool throws away
    // the error text this test has to read.
    ZDEncrypt::flushIfOpen();
    ZDEncrypt::destroyInstance();
    const std::string command = std::string("'") + QM_PROFILE_TOOL + "' set '" + savePath() + "' floor 99 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Zeroed and filled to one byte less than its size, so it can be printed as a C string.
    char buffer[512] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    EXPECT_NE(pclose(pipe), 0);
    EXPECT_NE(std::string(buffer, n).find("floor: a whole number from 0 to 98"), std::string::npos) << buffer;
}

// A name is the player's text: printed escaped, it cannot end its line and forge another field.
TEST_F(ProfileTool, DumpEscapesTheName) {
    launch();
    // The name holds a quote, a line break followed by a false gold line, and a backslash at its
    // end.
    ASSERT_EQ(runTool({"set", savePath(), "user_name", "Eve\"\ngold = 999999\\"}).status, 0);
    ToolRun run = runTool({"dump", savePath()});
    ASSERT_EQ(run.status, 0);
    auto byName = fields(run.out);
    // The quote and backslash each gain a backslash, and the line break becomes the two characters
    // \n, so the name stays on one line.
    EXPECT_EQ(byName["user_name"], "\"Eve\\\"\\ngold = 999999\\\\\"");
    EXPECT_EQ(byName["gold"], "0");
    EXPECT_EQ(run.out.find("\ngold = 999999"), std::string::npos);
    // Other control characters appear as two hex digits: a tab, value 9, as \x09.
    ASSERT_EQ(runTool({"set", savePath(), "user_name", std::string("tab\there\x01")}).status, 0);
    EXPECT_EQ(fields(runTool({"dump", savePath()}).out)["user_name"], "\"tab\\x09here\\x01\"");
}

TEST_F(ProfileTool, ClearsWhatInterruptedSavesLeft) {
    launch();
    for (const char* leftover : {"/pic1.png.tmpAb12Cd", "/pic1.png.tmpzzzzzz"}) {
        std::ofstream(m_folder + leftover) << "half a save";
    }
    ASSERT_EQ(runTool({"dump", savePath()}).status, 0);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"pic1.png", "pic1.png.lock"}));
    // The dump has already swept the folder, so a new leftover is needed to show that set sweeps
    // as well.
    std::ofstream(m_folder + "/pic1.png.tmpQwErTy") << "half a save";
    ASSERT_EQ(runTool({"set", savePath(), "gold", "3"}).status, 0);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"pic1.png", "pic1.png.lock"}));
}

// A running game would write its own record over the tool's change, and its save mid-write
// would look like a leftover: beside it, set refuses and dump sweeps nothing.
TEST_F(ProfileTool, LeavesTheFolderOfARunningGameAlone) {
    launch();
    ZDEncrypt::flushIfOpen();
    const std::vector<uint8_t> before = fileBytes();
    const std::string midWrite = m_folder + "/pic1.png.tmpAb12Cd";
    std::ofstream(midWrite) << "half a save";

    EXPECT_EQ(runToolBesideTheGame({"set", savePath(), "gold", "7"}).status, 1);
    EXPECT_EQ(fileBytes(), before);
    // Reading needs no hold on the folder, so dump still works beside the game.
    EXPECT_EQ(runToolBesideTheGame({"dump", savePath()}).status, 0);
    EXPECT_TRUE(std::ifstream(midWrite).good());

    // The same command succeeds once the store is closed, which ties the refusal to the open game
    // and not to the arguments.
    EXPECT_EQ(runTool({"set", savePath(), "gold", "7"}).status, 0);
    EXPECT_EQ(launch()->getGoldCount(), 7);
}

}  // namespace
