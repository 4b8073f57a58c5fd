// Whole-process figures of the game run headless, each process preloaded with the probe that
// counts every heap allocation (drivers included) and notes the first presented frame:
// - peak memory of a 600-frame and a 3600-frame run (must stay flat with the run's length), and of a
//   3600-frame run of the built-in player (goal: 150 MB at most),
// - heap allocations per steady frame, counted swap to swap over the last half of an idle run,
//   next to the same figure for the bare program below (what the GL driver alone allocates per frame),
// - the longest frame of the built-in player's battles, with the disk idle and while another
//   program writes with syncs (the saves happen on the game's saver thread; the goal is no stall),
// - start-up: launch to the first presented frame of the game and of a bare SDL + GL program that
//   opens the same offscreen window (median and fastest of several launches).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DiskLoad.h"

extern char** environ;

namespace {

struct RunResult {
    bool ok = false;
    long maxRssKb = 0;
    unsigned long long allocations = 0;
    double launchToPresentMs = 0;
    unsigned long long windowAllocations = 0;
    long windowFrames = 0;
    unsigned long long worstFrame = 0;
    long long longestFrameNs = 0;
    double perFrame() const { return windowFrames > 0 ? static_cast<double>(windowAllocations) / windowFrames : 0; }
};

// The swaps whose frames count as steady: the idle second half of a run of `frames`.
struct Window {
    long from = 0;
    long to = 0;
};

// Must stay the clock the probe stamps the first frame with: CLOCK_MONOTONIC is shared by all
// processes, so a child's time can be subtracted from the parent's.
long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

RunResult run(const std::vector<std::string>& command, const std::filesystem::path& scratch, Window window = {}) {
    const std::filesystem::path report = scratch / "probe.txt";
    std::filesystem::remove(report);
    std::vector<std::string> settings = {"LD_PRELOAD=" QM_PROBE_PATH, "QM_PROBE_OUT=" + report.string(),
                                         "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QM_PROBE_FROM=" + std::to_string(window.from),
                                         "QM_PROBE_TO=" + std::to_string(window.to)};
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        if (line.rfind("LD_PRELOAD=", 0) != 0 && line.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            line.rfind("QM_PROBE_", 0) != 0)
            settings.push_back(line);
    }
    std::vector<char*> env, argv;
    for (std::string& s : settings) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> args = command;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (scratch / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    RunResult result;
    pid_t child = 0;
    const long long launched = monotonicNs();
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_headless: '%s' failed (see %s)\n", command[0].c_str(),
                     (scratch / "stderr.txt").c_str());
        return result;
    }
    std::ifstream in(report);
    std::string name;
    long long firstPresent = 0;
    while (in >> name) {
        if (name == "allocations") in >> result.allocations;
        else if (name == "first_present_ns") in >> firstPresent;
        else if (name == "window_allocations") in >> result.windowAllocations;
        else if (name == "window_frames") in >> result.windowFrames;
        else if (name == "window_worst_frame") in >> result.worstFrame;
        else if (name == "window_longest_frame_ns") in >> result.longestFrameNs;
    }
    result.maxRssKb = usage.ru_maxrss;
    result.launchToPresentMs = firstPresent > 0 ? (firstPresent - launched) / 1e6 : 0;
    result.ok = firstPresent > 0;
    return result;
}

std::vector<std::string> game(const std::filesystem::path& scratch, int frames, bool autoplay = false) {
    std::vector<std::string> command = {QM_GAME_PATH, "--headless", "--frames", std::to_string(frames), "--seed", "1",
                                        "--data-dir", (scratch / "data").string()};
    if (autoplay) command.insert(command.end(), {"--autoplay", "--clock", "1798761600"});
    return command;
}

// Takes a copy because sorting reorders it. The list must not be empty; nine values give index 4,
// the true middle, and an even count gives the upper of the two middle values.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("qm-bench-headless-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch / "data");

    constexpr int kShort = 600, kLong = 3600;
    // The title scene stands idle long before the second half of the long run.
    const Window steady{kLong / 2, kLong};
    // The built-in player is in its first battle from about frame 400 on.
    const Window battle{600, kLong};
    const RunResult shortRun = run(game(scratch, kShort), scratch);
    const RunResult longRun = run(game(scratch, kLong), scratch, steady);
    std::filesystem::remove_all(scratch / "data");
    const RunResult played = run(game(scratch, kLong, true), scratch, battle);
    RunResult loaded;
    {
        std::filesystem::remove_all(scratch / "data");
        DiskLoad load((scratch / "load.bin").string());
        loaded = run(game(scratch, kLong, true), scratch, battle);
    }
    if (!shortRun.ok || !longRun.ok || !played.ok || !loaded.ok) return 1;
    std::printf("headless run        %6d frames  %6d frames\n", kShort, kLong);
    std::printf("peak RSS (MB)       %13.1f  %13.1f   (%+.1f %%)\n", shortRun.maxRssKb / 1024.0,
                longRun.maxRssKb / 1024.0, 100.0 * (longRun.maxRssKb - shortRun.maxRssKb) / shortRun.maxRssKb);
    std::printf("heap allocations    %13llu  %13llu\n", shortRun.allocations, longRun.allocations);
    const RunResult bareLong = run({QM_BARE_PATH, std::to_string(kLong)}, scratch, steady);
    if (!bareLong.ok) return 1;
    std::printf("peak RSS of a %d-frame built-in player's run: %.1f MB (goal 150 MB); bare SDL + GL %.1f MB\n", kLong,
                played.maxRssKb / 1024.0, bareLong.maxRssKb / 1024.0);
    std::printf("longest frame of the built-in player's battles (frames %ld-%ld): %.1f ms with the disk idle, "
                "%.1f ms beside a program writing with syncs\n",
                battle.from, battle.to, played.longestFrameNs / 1e6, loaded.longestFrameNs / 1e6);
    std::printf("allocations per steady frame (swap to swap, frames %ld-%ld): game %.3f (worst frame %llu), "
                "bare clear + swap %.3f (worst %llu)\n",
                steady.from, steady.to, longRun.perFrame(), longRun.worstFrame, bareLong.perFrame(),
                bareLong.worstFrame);

    constexpr int kLaunches = 9;
    std::vector<double> bare, first;
    for (int i = 0; i < kLaunches; ++i) {
        const RunResult b = run({QM_BARE_PATH}, scratch);
        const RunResult g = run(game(scratch, 1), scratch);
        if (!b.ok || !g.ok) return 1;
        bare.push_back(b.launchToPresentMs);
        first.push_back(g.launchToPresentMs);
    }
    const double bareMs = median(bare), gameMs = median(first);
    std::printf("launch to first presented frame (median of %d): bare SDL + GL %.1f ms, game %.1f ms, "
                "difference %.1f ms\n", kLaunches, bareMs, gameMs, gameMs - bareMs);
    const double bareFastest = *std::min_element(bare.begin(), bare.end());
    const double gameFastest = *std::min_element(first.begin(), first.end());
    std::printf("fastest launch: bare SDL + GL %.1f ms, game %.1f ms, difference %.1f ms\n", bareFastest, gameFastest,
                gameFastest - bareFastest);
    std::filesystem::remove_all(scratch);
    return 0;
}
