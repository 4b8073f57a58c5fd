// quillmoor-sim: the balance simulator. Plays whole careers of the real game headless, one forked
// process per career (the stage and the game's singletons are process-wide), several at once,
// forked from a parent that has loaded the game's data once, and writes every floor attempt to
// one CSV.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// GCC defines the macro tested above when it builds with the address sanitizer. The leak check is
// compiled in only then, as its function comes from the sanitizer's runtime.
#define QM_SIM_LEAK_CHECK 1
#endif

#include "Career.h"
#include "FloorRow.h"
#include "SimOptions.h"
#include "flow/KORGameFlow.h"

namespace {

// One career as the parent tracks it. The child writes the two files and the parent reads and
// removes them. exitCode stays -1 until the child has been waited for, so a career that never
// started counts as failed in the final tally.
struct Job {
    sim::CareerPlan plan;
    std::string rowsFile, statsFile;
    pid_t pid = -1;
    int exitCode = -1;
};

// Every combination of skill, upgrades, revives and seed gives one career. With the default
// options that is 3 x 2 x 2 x 1 = 12.
std::vector<sim::CareerPlan> plansFor(const SimOptions& options) {
    std::vector<sim::CareerPlan> plans;
    int index = 0;
    for (const sim::SkillLevel& skill : options.skills)
        for (bool upgrades : options.upgradeChoices)
            for (sim::Revives revives : options.reviveChoices)
                for (int s = 0; s < options.seedsPerPlan; ++s) {
                    sim::CareerPlan plan;
                    // Counted before the shard filter below, so a career has the same number in
                    // every shard and mergeShards can sort by it. With 12 careers, shard 2/3 keeps
                    // 2, 5, 8 and 11, as (5 - 1) % 3 = 1 = 2 - 1.
                    plan.index = ++index;
                    plan.skill = skill;
                    plan.buysUpgrades = upgrades;
                    plan.revives = revives;
                    plan.shop = options.shop;
                    // A career that buys nothing has no gear to freeze, so its plan does not carry
                    // the floor.
                    plan.freezeGearAt = upgrades ? options.freezeGearAt : 0;
                    // Each combination runs through the same seeds, so skills and rules can be
                    // compared seed by seed.
                    plan.seed = options.firstSeed + s;
                    plan.stuckAfter = options.stuckAfter;
                    plan.lastFloor = options.lastFloor;
                    plan.maxHours = options.maxHours;
                    // A shard keeps every N-th career, so each slice gets its share of the long ones.
                    if ((plan.index - 1) % options.shardCount == options.shard - 1) plans.push_back(plan);
                }
    return plans;
}

// A guess at a career's length, to start the long ones first: the floors it climbs (a player who
// neither spends nor revives is stopped early) and the hub trips of a spending one.
double expectedLength(const sim::CareerPlan& plan) {
    // Only the order of the results matters, not their unit. For last floor 99: neither spending
    // nor reviving gives 24.75, reviving alone 99, spending 128.7, and spending with shopping
    // after every floor about 193.
    constexpr double kStoppedEarly = 0.25, kShoppingShare = 1.3, kWaitingForStamina = 1.5;
    double length = plan.buysUpgrades || plan.revives != sim::Revives::No ? plan.lastFloor : plan.lastFloor * kStoppedEarly;
    if (plan.buysUpgrades) length *= kShoppingShare;
    if (plan.buysUpgrades && plan.shop == sim::ShopRule::EveryFloor) length *= kWaitingForStamina;
    return length;
}

// The child's whole life: one career, its rows and its figures in two files, then _exit.
[[noreturn]] void runChild(const Job& job, const sim::SimSettings& settings) {
    // The exit codes tell the parent what went wrong: 3 when the rows file cannot be opened, 4
    // when the career did not start, 0 otherwise.
    std::FILE* rows = std::fopen(job.rowsFile.c_str(), "w");
    if (!rows) _exit(3);
    sim::CareerStats stats;
    const bool started = sim::runCareer(job.plan, settings, rows, stats);
    std::fclose(rows);
    if (std::FILE* out = std::fopen(job.statsFile.c_str(), "w")) {
        // The first three figures must stay game seconds, CPU seconds and attempts, in this order:
        // main reads them back for its totals. The rest of the line is only shown to the user as
        // it stands.
        std::fprintf(out, "%.3f %.3f %d %d %d %s; rss %.1f MB after the first floor, %.1f MB at the end\n",
                     stats.gameSeconds, stats.cpuSeconds, stats.attempts, stats.floorsWon, stats.highestFloor,
                     stats.ending.c_str(), stats.rssAfterFirstKb / 1024.0, stats.rssEndKb / 1024.0);
        std::fclose(out);
    }
    // _exit does not flush stdio, so anything still buffered would be lost without this.
    std::fflush(nullptr);
#ifdef QM_SIM_LEAK_CHECK
    // _exit skips the sanitizer's own check at exit; a leak ends the child with its error code.
    __lsan_do_leak_check();
#endif
    // _exit rather than exit, so the child does not run the exit handlers and static destructors
    // it inherited from the parent.
    _exit(started ? 0 : 4);
}

// Copies the bytes unchanged and adds no header; main writes that once before the first call. A
// missing file gives false and adds nothing, while an empty one counts as copied.
bool appendFile(std::FILE* out, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// The rows of shards' CSV files in career order, as one run of all careers writes them.
bool mergeShards(const std::vector<std::string>& files, const std::string& outFile) {
    const std::string header = sim::floorRowHeader();
    std::vector<std::pair<int, std::string>> rows;
    std::map<int, size_t> fileOfCareer;  // index in `files`
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string& file = files[f];
        std::ifstream in(file);
        std::string line;
        // getline strips the line break that the header text ends with, so it is put back for the
        // comparison. An empty file fails here too, while one with only the header passes and adds
        // no rows.
        if (!in || !std::getline(in, line) || line + "\n" != header) {
            std::fprintf(stderr, "quillmoor-sim: %s is not a simulator CSV of this version\n", file.c_str());
            return false;
        }
        while (std::getline(in, line)) {
            // The career number is the first column, and atoi stops at the first character that is
            // no digit: "12,..." gives 12. A blank line or one starting with text gives 0 and is
            // refused.
            const int career = std::atoi(line.c_str());
            if (career < 1) {
                std::fprintf(stderr, "quillmoor-sim: %s has a row without a career: %s\n", file.c_str(), line.c_str());
                return false;
            }
            // emplace keeps an existing entry, so `it` names the file where the career was first
            // seen. More rows from that same file are fine; a second file with the career is an
            // error, as is one file listed twice.
            auto [it, added] = fileOfCareer.emplace(career, f);
            if (!added && it->second != f) {
                std::fprintf(stderr, "quillmoor-sim: career %d is in both %s and %s\n", career,
                             files[it->second].c_str(), file.c_str());
                return false;
            }
            rows.emplace_back(career, line);
        }
    }
    // Stable: a career's rows keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::FILE* out = std::fopen(outFile.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "quillmoor-sim: cannot write %s: %s\n", outFile.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fputs(header.c_str(), out) >= 0;
    for (const auto& row : rows) written = written && std::fprintf(out, "%s\n", row.second.c_str()) > 0;
    // fclose stands first so that the file is closed even after a failed write. It also writes out
    // the last buffered bytes, so a full disk may show only here.
    written = std::fclose(out) == 0 && written;
    if (!written) std::fprintf(stderr, "quillmoor-sim: cannot write %s\n", outFile.c_str());
    return written;
}

const char* revivesName(sim::Revives revives) {
    switch (revives) {
    case sim::Revives::No: return "no revive";
    case sim::Revives::Once: return "revives once";
    case sim::Revives::Always: return "always revives";
    }
    return "";
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the run, a merge or any career fails, and 0
// otherwise.
int main(int argc, char** argv) {
    wireGameScenes();
    SimOptions options;
    std::string error;
    if (!parseSimOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quillmoor-sim: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(simUsage().c_str(), stdout);
        return 0;
    }
    // Merging plays nothing, so it ends before the asset check and before the output is opened,
    // which would empty it.
    if (!options.mergeFiles.empty()) return mergeShards(options.mergeFiles, options.outFile) ? 0 : 1;
    sim::SimSettings settings;
    settings.assetDir = options.assetDir;
    settings.draw = options.draw;
    if (!std::filesystem::is_directory(settings.assetDir + "/xml")) {
        std::fprintf(stderr, "quillmoor-sim: no built assets in %s (build the game first or pass --assets)\n",
                     settings.assetDir.c_str());
        return 1;
    }
    // Opened before any career runs, so a path that cannot be written fails at once and not after
    // the whole run. Nothing goes into it until all children are done.
    std::FILE* csv = std::fopen(options.outFile.c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "quillmoor-sim: cannot write %s: %s\n", options.outFile.c_str(), std::strerror(errno));
        return 1;
    }

    // mkdtemp writes the folder's real name over the six X's, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/quillmoor-sim-XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "quillmoor-sim: cannot make a scratch folder in /tmp\n");
        return 1;
    }
    const std::string scratch = folder;

    // `jobs` stays in career order for the output; only `order`, a list of indexes into it, is
    // sorted for starting.
    std::vector<Job> jobs;
    for (const sim::CareerPlan& plan : plansFor(options)) {
        Job job;
        job.plan = plan;
        job.rowsFile = scratch + "/career-" + std::to_string(plan.index) + ".csv";
        job.statsFile = scratch + "/career-" + std::to_string(plan.index) + ".txt";
        jobs.push_back(job);
    }

    // The long careers start first, so no core is left with one at the end.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (!options.coldStart)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // Careers with equal guesses keep their plan order, as the sort is stable.
            return expectedLength(jobs[a].plan) > expectedLength(jobs[b].plan);
        });

    // Taken before the warm-up, so loading the data counts in the wall time reported at the end.
    const auto wallStart = std::chrono::steady_clock::now();
    // Everything a career only reads is loaded once here; each forked career shares it.
    if (!options.coldStart && !sim::warmUp(settings, options.jobs)) {
        std::fprintf(stderr, "quillmoor-sim: cannot load the game's data from %s\n", settings.assetDir.c_str());
        return 1;
    }
    // A forked child gets a copy of every stdio buffer. Text still waiting here would be written
    // again by each child's own flush.
    std::fflush(nullptr);
    std::map<pid_t, size_t> running;
    size_t next = 0, finished = 0;
    while (finished < jobs.size()) {
        // Fills the free slots, then the loop waits for one child and comes back to fill the slot
        // it left.
        while (next < jobs.size() && static_cast<int>(running.size()) < options.jobs) {
            const size_t job = order[next];
            const pid_t pid = fork();
            // runChild never returns, so a child cannot go on into the parent's loop and fork
            // careers of its own.
            if (pid == 0) runChild(jobs[job], settings);
            if (pid < 0) {
                std::fprintf(stderr, "quillmoor-sim: cannot start a career: %s\n", std::strerror(errno));
                // `next` has not moved, so the same career is tried again once a running one ends.
                // When none is running, the check below ends the loop and the careers left over
                // count as failed.
                break;
            }
            jobs[job].pid = pid;
            running[pid] = job;
            ++next;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = running.find(done);
        // A child that this loop did not start is ignored and does not count as a finished career.
        if (it == running.end()) continue;
        Job& job = jobs[it->second];
        running.erase(it);
        ++finished;
        // A child killed by a signal gets 128 plus its number, as in a shell: signal 9 gives 137.
        job.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // --quiet hides only the careers that went well. A child that died early may have left no
        // figures, and the line then ends after its code.
        if (!options.quiet || job.exitCode != 0) {
            std::ifstream stats(job.statsFile);
            std::string line;
            std::getline(stats, line);
            std::fprintf(stderr, "career %d (%s, %s, %s, seed %ld): %s%s\n", job.plan.index,
                         job.plan.skill.name.c_str(), job.plan.buysUpgrades ? "upgrades" : "no upgrades",
                         revivesName(job.plan.revives), job.plan.seed,
                         job.exitCode == 0 ? "" : ("failed with code " + std::to_string(job.exitCode) + " ").c_str(),
                         line.c_str());
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Rows in career order, so the same options give the same file whatever finished first.
    std::fputs(sim::floorRowHeader(), csv);
    double gameSeconds = 0, cpuSeconds = 0;
    int attempts = 0, failed = 0;
    for (const Job& job : jobs) {
        if (job.exitCode != 0) ++failed;
        // Failed careers are included, so the rows they managed to write are kept.
        appendFile(csv, job.rowsFile);
        std::ifstream stats(job.statsFile);
        double game = 0, cpu = 0;
        int tries = 0;
        // Counts a career only when all three figures can be read; one without a statistics file
        // adds nothing to the totals.
        if (stats >> game >> cpu >> tries) {
            gameSeconds += game;
            cpuSeconds += cpu;
            attempts += tries;
        }
        std::error_code ignored;
        std::filesystem::remove(job.rowsFile, ignored);
        std::filesystem::remove(job.statsFile, ignored);
    }
    std::fclose(csv);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    // Speed per core divides by CPU time, speed on all cores by wall time. With 36000 s of game
    // time, 60 s of CPU and 10 s of wall time, that is 600x and 3600x. A zero divisor prints 0
    // instead.
    std::fprintf(stderr,
                 "quillmoor-sim: %zu careers, %d floor attempts, %.0f s of game time in %.1f s (%d at once): "
                 "%.0fx real time per core, %.2f careers/s, %.0fx real time on all cores%s; rows in %s\n",
                 jobs.size(), attempts, gameSeconds, wallSeconds, options.jobs,
                 cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0, wallSeconds > 0 ? jobs.size() / wallSeconds : 0.0,
                 wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, options.coldStart ? " (cold start)" : "",
                 options.outFile.c_str());
    // The CSV is already written at this point; the exit code tells a script that some careers in
    // it may be cut short or absent.
    if (failed > 0) {
        std::fprintf(stderr, "quillmoor-sim: %d career(s) failed (see above)\n", failed);
        return 1;
    }
    return 0;
}
