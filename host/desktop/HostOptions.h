#pragma once
// The desktop host's command line.
#include <string>

struct HostOptions {
    int width = 900;
    int height = 480;
    bool fullscreen = false;
    std::string dataDir;    // empty: the per-user data folder
    std::string assetsDir;  // empty: the installed or built assets beside the binary
    bool headless = false;
    long frames = 0;  // 0: run until the window closes
    bool seedGiven = false;
    long seed = 0;
    bool clockGiven = false;
    long long clock = 0;  // seconds since 1970 UTC the wall clock starts at
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    bool autoplay = false;
    double speed = 1;
    std::string recordFile;  // write a replay of this session here
    std::string replayFile;  // play this replay instead of live input
    std::string logFile;
    bool verbose = false;
    std::string serverHost = "127.0.0.1";
    int serverPort = 22030;
    bool showcase = false;  // the engine showcase instead of the game
    bool help = false;
};

// Fills `options` from the arguments. False with a message in `error` for an unknown option or a
// bad value.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);
// The --help text.
std::string hostUsage();
