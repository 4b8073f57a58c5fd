/*
 * Turns the command line into one SimOptions and holds the help text. parseSimOptions walks the
 * arguments once from left to right: flags set a bool, other options take the next argument and
 * hand it to a small parser for its form. The parsers only answer true or false, and
 * parseSimOptions words the error and stops at the first one. Defaults that depend on the machine
 * or the build are set before the walk, while the skill list and the absolute asset path are
 * settled after it, once it is known what was given.
 */
#include "SimOptions.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// from_chars takes no leading blanks or plus sign and reports a number too large for T as an
// error. The whole text must be used up: "12" gives 12, while "12x" stops at the x and fails. By
// then `value` may already hold 12, so callers must not use it after false.
template <typename T>
bool parseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// strtod reports how far it read through `end`. An empty text would leave `end` at the start,
// which is also its end, so it is ruled out separately. strtod also accepts "nan", which the
// caller has to refuse.
bool parseDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// The result lists the variants to play, in order: "both" gives false and then true, so plansFor
// numbers the careers without upgrades before those with them.
bool parseChoices(const std::string& text, std::vector<bool>& choices) {
    if (text == "yes") choices = {true};
    else if (text == "no") choices = {false};
    else if (text == "both") choices = {false, true};
    else return false;
    return true;
}

// Declared ahead because parseRevives and parseShard use it before its body. The default separator
// may stand only here, not in the definition again.
std::vector<std::string> split(const std::string& text, char separator = ',');

// Order and repeats are kept, since plansFor makes careers for each entry: "no,always" gives two
// variants. An unknown word fails the whole list, and so does a text with no words in it, such as
// ",".
bool parseRevives(const std::string& text, std::vector<sim::Revives>& choices) {
    choices.clear();
    for (const std::string& part : split(text)) {
        if (part == "no") choices.push_back(sim::Revives::No);
        else if (part == "once") choices.push_back(sim::Revives::Once);
        else if (part == "always") choices.push_back(sim::Revives::Always);
        else return false;
    }
    return !choices.empty();
}

// "K/N" with 1 <= K <= N.
bool parseShard(const std::string& text, int& shard, int& count) {
    // "2/3" gives shard 2 and count 3. "0/3" and "4/3" parse as numbers but fail the range check,
    // which plansFor relies on when it divides by the count.
    const std::vector<std::string> parts = split(text, '/');
    return parts.size() == 2 && parseNumber(parts[0], shard) && parseNumber(parts[1], count) && count >= 1 &&
           shard >= 1 && shard <= count;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    // Empty parts are dropped, so "low,,high" gives two parts and an empty text gives none.
    // Callers therefore check for an empty result themselves.
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

// The defaults named here are written out by hand, such as 3 losses and 12 hours. They repeat the
// initial values in SimOptions, so a change there needs the same change here.
std::string simUsage() {
    return "usage: quillmoor-sim [options]\n"
           "Plays careers of the real game headless (floor 1 until stuck, the last floor or the time limit)\n"
           "and writes one CSV row per floor attempt.\n"
           "  --out FILE          the CSV (default sim-run.csv)\n"
           "  --jobs N            careers at once, one process each (default: one per core)\n"
           "  --skills LIST       low,mid,high (default all three)\n"
           "  --upgrades WHICH    yes, no or both: spend earned gold on upgrades (default both)\n"
           "  --revives LIST      no, once, always: take the free revive never, once per attempt or at every\n"
           "                      death; a list plays each (default no,always)\n"
           "  --shop RULE         after-loss: shop after a loss, and after a win with the stamina to start\n"
           "                      again; every-floor: after every won floor, waiting for stamina (default\n"
           "                      after-loss)\n"
           "  --freeze-gear-at F  spending careers buy nothing from floor F on\n"
           "  --seeds N           careers per skill/upgrade/revive plan (default 1)\n"
           "  --seed N            seed of the first career of a plan; the others count on (default 1)\n"
           "  --stuck N           losses of one floor that end a career (default 3)\n"
           "  --last-floor N      the floor whose win ends a career (default 99)\n"
           "  --hours H           game time a career may take at most (default 12)\n"
           "  --shard K/N         only the K-th of N slices of the careers (merge the N files with --merge)\n"
           "  --merge FILE...     merge the CSV files of shards into --out, in career order, and stop\n"
           "  --cold-start        every career loads the game itself, in plan order (for comparison)\n"
           "  --assets DIR        the built asset folder (default: the build's)\n"
           "  --draw              visit the scene on the null renderer every frame, as a window would\n"
           "  --quiet             no line per finished career\n"
           "  --help              this text\n";
}

// On false, `error` holds the message and `options` may be partly filled, so the caller must not
// run with it. A repeated option replaces its earlier value, except --merge, which adds to its
// files.
bool parseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    options.assetDir = QM_ASSET_DIR;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when the number of cores is unknown; one career at a time is then the
    // fallback.
    options.jobs = cores > 0 ? static_cast<int>(cores) : 1;
    bool skillsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Takes the next argument and moves `i` past it. An argument starting with "--" counts as
        // the next option, so "--out --quiet" is an error instead of a file named --quiet. A
        // single dash is let through, so "--seed -5" works.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                error = name + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (name == "--help") {
            options.help = true;
        } else if (name == "--draw") {
            options.draw = true;
        } else if (name == "--quiet") {
            options.quiet = true;
        } else if (name == "--out") {
            if (!value(options.outFile)) return false;
        } else if (name == "--assets") {
            if (!value(options.assetDir)) return false;
        } else if (name == "--jobs" || name == "--seeds" || name == "--stuck" || name == "--last-floor") {
            if (!value(text)) return false;
            int number = 0;
            if (!parseNumber(text, number) || number < 1) {
                error = name + " takes a whole number above 0, not \"" + text + "\"";
                return false;
            }
            // The four options share the check above for a whole number of at least 1. Only
            // --last-floor gets as far as the test against 99, so the other three have no upper
            // limit here.
            if (name == "--jobs") options.jobs = number;
            else if (name == "--seeds") options.seedsPerPlan = number;
            else if (name == "--stuck") options.stuckAfter = number;
            else if (number > 99) {
                error = "--last-floor is at most 99";
                return false;
            } else options.lastFloor = number;
        } else if (name == "--seed") {
            if (!value(text)) return false;
            if (!parseNumber(text, options.firstSeed)) {
                error = "--seed takes a whole number, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--hours") {
            if (!value(text)) return false;
            // Written as a negation because every comparison with NaN is false: "nan" is refused
            // here, while a test for `<= 0` would let it through.
            if (!parseDouble(text, options.maxHours) || !(options.maxHours > 0)) {
                error = "--hours takes a number above 0, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--upgrades") {
            if (!value(text)) return false;
            if (!parseChoices(text, options.upgradeChoices)) {
                error = name + " takes yes, no or both, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--revives") {
            if (!value(text)) return false;
            if (!parseRevives(text, options.reviveChoices)) {
                error = name + " takes a list of no, once and always, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--shop") {
            if (!value(text)) return false;
            if (text == "after-loss") options.shop = sim::ShopRule::AfterLoss;
            else if (text == "every-floor") options.shop = sim::ShopRule::EveryFloor;
            else {
                error = "--shop takes every-floor or after-loss, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--freeze-gear-at") {
            if (!value(text)) return false;
            // The range leaves out 0, the initial value, so 0 can only mean that the option was
            // not given.
            if (!parseNumber(text, options.freezeGearAt) || options.freezeGearAt < 1 || options.freezeGearAt > 99) {
                error = "--freeze-gear-at takes a floor from 1 to 99, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--shard") {
            if (!value(text)) return false;
            if (!parseShard(text, options.shard, options.shardCount)) {
                error = "--shard takes K/N with 1 <= K <= N, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--cold-start") {
            options.coldStart = true;
        } else if (name == "--merge") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) options.mergeFiles.push_back(argv[++i]);
            // The names run up to the next "--" option, so "--merge a.csv b.csv --out all.csv"
            // takes two files and then reads --out as usual.
            if (options.mergeFiles.empty()) {
                error = "--merge needs the CSV files of the shards";
                return false;
            }
        } else if (name == "--skills") {
            if (!value(text)) return false;
            // Starts afresh, so a second --skills replaces the first list instead of adding to it.
            options.skills.clear();
            for (const std::string& part : split(text)) {
                std::optional<sim::SkillLevel> level = sim::skillLevelNamed(part);
                if (!level) {
                    error = "unknown skill \"" + part + "\" (low, mid or high)";
                    return false;
                }
                options.skills.push_back(*level);
            }
            if (options.skills.empty()) {
                error = "--skills needs at least one of low, mid, high";
                return false;
            }
            skillsGiven = true;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    if (!skillsGiven) options.skills = sim::skillLevels();
    // The game resolves asset names against its search path as given; a relative one found nothing
    // and left every career waiting in the loading scene until its hours ran out.
    std::error_code ignored;
    // With an error code passed in, a failure gives an empty path instead of an exception, and the
    // folder then stays as it was given. The normal form is worked out on the text alone:
    // "/a/b/../c" becomes "/a/c".
    const std::filesystem::path absolute = std::filesystem::absolute(options.assetDir, ignored);
    if (!absolute.empty()) options.assetDir = absolute.lexically_normal().string();
    return true;
}
