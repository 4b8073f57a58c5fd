/*
 * Checks how the host's command line becomes a HostOptions struct, without starting the game. The
 * tests go through one helper that supplies the program name, then look at the returned flag, the
 * filled struct and the error text. Together they fix the accepted values, the defaults, the
 * refusals with their limits, and the option names the usage text has to mention.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HostOptions.h"

namespace {

// The list is a copy, so the caller's rows stay unchanged. Its strings are borrowed pointers, and
// no null pointer ends the array, so the count passed along is what bounds it.
bool parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
    args.insert(args.begin(), "quillmoor");
    return parseHostOptions(static_cast<int>(args.size()), args.data(), options, error);
}

}  // namespace

// The numbers and the server differ from the defaults tested below, so a value that was parsed but
// not stored would show up.
TEST(HostOptions, EveryOptionIsReadIntoTheStruct) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--size", "1280x720", "--fullscreen", "--data-dir", "/tmp/d", "--assets", "/tmp/a",
                       "--headless", "--frames", "120", "--seed", "42", "--clock", "1798761600", "--screenshot", "out.png",
                       "--screenshot-every", "30", "shots", "--autoplay", "--speed", "4.5", "--record", "a.replay",
                       "--replay", "b.replay", "--log", "qm.log",
                       "--verbose", "--server", "10.0.0.2:9000"},
                      o, error))
        << error;
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // The flag tells a seed that was given from one that merely has its initial value; the clock
    // has the same pair.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42);
    EXPECT_TRUE(o.clockGiven);
    EXPECT_EQ(o.clock, 1798761600);
    EXPECT_EQ(o.screenshot, "out.png");
    // This option takes two values, the interval and then the folder: "30" and "shots".
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_TRUE(o.autoplay);
    EXPECT_DOUBLE_EQ(o.speed, 4.5);
    EXPECT_EQ(o.recordFile, "a.replay");
    EXPECT_EQ(o.replayFile, "b.replay");
    EXPECT_EQ(o.logFile, "qm.log");
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.serverHost, "10.0.0.2");
    EXPECT_EQ(o.serverPort, 9000);
}

TEST(HostOptions, DefaultsStayOnTheMachine) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.width, 900);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.serverHost, "127.0.0.1");
    EXPECT_EQ(o.serverPort, 22030);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.seedGiven);
    EXPECT_EQ(o.frames, 0);
}

TEST(HostOptions, BadValuesAreRefused) {
    // Several rows sit just past a limit: 399 and 239 are one below the smallest width and height,
    // and 4294967296 is 2^32, one more than 32 unsigned bits hold. Port 70000 exceeds 65535, the
    // highest there is.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "900"},       {"--size", "0x480"},      {"--size", "900x"},        {"--frames", "-1"},
        {"--size", "399x480"},   {"--size", "900x239"},
        {"--frames", "ten"},     {"--frames"},             {"--seed", "x"},           {"--speed", "0"},
        {"--speed", "fast"},     {"--server", "host"},     {"--server", "h:70000"},   {"--server", ":80"},
        {"--screenshot-every", "5"}, {"--screenshot-every", "0", "dir"}, {"--bogus"},
        {"--clock", "-5"},       {"--clock", "soon"},      {"--clock", "4294967296"},
        // A forgotten value must not swallow the next option.
        {"--screenshot", "--headless"}, {"--log", "--verbose"}, {"--data-dir", "--headless"},
        {"--screenshot-every", "10", "--headless"}, {"--record", "--headless"}, {"--replay"},
    };
    for (const auto& args : bad) {
        // Fresh for each row, so an error left by one row cannot satisfy the check for the next.
        HostOptions o;
        std::string error;
        // A row may hold a single word, such as "--bogus", so the second is printed only when
        // there is one.
        EXPECT_FALSE(parse(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, TheSmallestWindowIsTakenAndNamedWhenRefused) {
    HostOptions o;
    std::string error;
    // The limit is inclusive: exactly 400x240 passes.
    EXPECT_TRUE(parse({"--size", "400x240"}, o, error)) << error;
    EXPECT_FALSE(parse({"--size", "320x200"}, o, error));
    // Compared whole, because the message has to give both the refused size and the smallest one.
    EXPECT_EQ(error, "--size 320x200 is smaller than the smallest window, 400x240");
}

TEST(HostOptions, HelpNamesEveryOption) {
    const std::string usage = hostUsage();
    for (const char* option : {"--size", "--fullscreen", "--data-dir", "--assets", "--headless", "--frames", "--seed",
                               "--clock", "--screenshot", "--screenshot-every", "--autoplay", "--speed", "--record",
                               "--replay",
                               "--log", "--verbose", "--server", "--showcase", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
