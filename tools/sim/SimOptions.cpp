/*
 * Turns the command line into a SimOptions, or into one error sentence for the caller to print.
 * The arguments are walked once from left to right, each value being checked as it is met, and the
 * first bad one stops the walk. Small parsers for numbers, yes/no/both and comma lists do the
 * checking and report only success; the option loop words the message, since it knows the option's
 * name. Defaults that depend on the machine or the build are set before the walk, so an option
 * given overrides them.
 */
#include "SimOptions.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace {

// The whole text must be the number: "12x" stops before the end and fails, as do an empty text, a
// leading space or plus sign, and a value too large for T.
template <typename T>
bool parseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// strtod returns 0 for text it can't read, so success is judged by where it stopped: at the end of
// a text that isn't empty.
bool parseDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// "both" lists false first, like the defaults in SimOptions, which keeps the careers numbered in
// the same order. An unknown word leaves the choices as they were.
bool parseChoices(const std::string& text, std::vector<bool>& choices) {
    if (text == "yes") choices = {true};
    else if (text == "no") choices = {false};
    else if (text == "both") choices = {false, true};
    else return false;
    return true;
}

// Empty parts are dropped: "low,,high" gives low and high, and "," gives nothing.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

// The defaults are written out by hand here and must follow those in SimOptions and
// parseSimOptions.
std::string simUsage() {
    return "usage: quillmoor-sim [options]\n"
           "Plays careers of the real game headless (floor 1 until stuck, the last floor or the time limit)\n"
           "and writes one CSV row per floor attempt.\n"
           "  --out FILE          the CSV (default sim-run.csv)\n"
           "  --jobs N            careers at once, one process each (default: one per core)\n"
           "  --skills LIST       low,mid,high (default all three)\n"
           "  --upgrades WHICH    yes, no or both: spend earned gold on upgrades (default both)\n"
           "  --revives WHICH     yes, no or both: take the free revive once per attempt (default both)\n"
           "  --seeds N           careers per skill/upgrade/revive plan (default 1)\n"
           "  --seed N            seed of the first career of a plan; the others count on (default 1)\n"
           "  --stuck N           losses of one floor that end a career (default 3)\n"
           "  --last-floor N      the floor whose win ends a career (default 99)\n"
           "  --hours H           game time a career may take at most (default 12)\n"
           "  --assets DIR        the built asset folder (default: the build's)\n"
           "  --draw              visit the scene on the null renderer every frame, as a window would\n"
           "  --quiet             no line per finished career\n"
           "  --help              this text\n";
}

// On false, `error` is set and `options` may be half filled. --help doesn't end the walk, so a bad
// option after it still fails.
bool parseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    options.assetDir = QM_ASSET_DIR;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it can't tell; one career at a time then.
    options.jobs = cores > 0 ? static_cast<int>(cores) : 1;
    bool skillsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        auto value = [&](std::string& out) {
            // A next argument that starts with two dashes is taken for an option, so "--out
            // --quiet" reports a missing value. A single dash passes, which lets "--seed -5"
            // through.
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
            if (name == "--jobs") options.jobs = number;
            else if (name == "--seeds") options.seedsPerPlan = number;
            else if (name == "--stuck") options.stuckAfter = number;
            else if (number > 99) {
                error = "--last-floor is at most 99";
                return false;
            } else options.lastFloor = number;
        } else if (name == "--seed") {
            if (!value(text)) return false;
            // Unlike the counts above, a seed may be 0 or negative.
            if (!parseNumber(text, options.firstSeed)) {
                error = "--seed takes a whole number, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--hours") {
            if (!value(text)) return false;
            // Written as a negated "above 0" because "nan" parses as a number and fails every
            // comparison; a plain "<= 0" would let it in.
            if (!parseDouble(text, options.maxHours) || !(options.maxHours > 0)) {
                error = "--hours takes a number above 0, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--upgrades" || name == "--revives") {
            if (!value(text)) return false;
            if (!parseChoices(text, name == "--upgrades" ? options.upgradeChoices : options.reviveChoices)) {
                error = name + " takes yes, no or both, not \"" + text + "\"";
                return false;
            }
        } else if (name == "--skills") {
            if (!value(text)) return false;
            // The list given replaces what was there, so a second --skills wins over the first. A
            // name given twice stays twice and doubles its careers.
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
    return true;
}
