/*
 * Listens to the engine's log and picks out the lines that report an asset file, by matching them
 * against a table of known wordings. The constructor's listener records each name with its fault,
 * and the getters and the exit line read that record under the same mutex. Matching rests on the
 * engine's exact words, so a message reworded there goes uncounted until its row here follows.
 */
#include "MissingAssets.h"

#include <string_view>

#include "engine/platform/Log.h"

namespace {

// The engine's words for a file it could not use; the name follows in quotes, and the words
// after the closing quote begin with `after`.
struct Report {
    std::string_view before;
    std::string_view after;
    MissingAssets::Fault fault;
};

using Fault = MissingAssets::Fault;

constexpr Report kReports[] = {
    {"Files: cannot find ", "", Fault::Missing},
    {"Audio: cannot find music ", "", Fault::Missing},
    {"Audio: cannot find effect ", "", Fault::Missing},
    {"TextureStore: no picture file ", "", Fault::Missing},
    {"Files: cannot read ", "", Fault::Broken},
    {"Audio: cannot load music ", "", Fault::Broken},
    {"Audio: cannot load effect ", "", Fault::Broken},
    {"TextureStore: ", " is no picture", Fault::Broken},
    {"KORXMLReader: ", " does not parse", Fault::Broken},
    {"FrameCatalog: ", " is no frame list", Fault::Broken},
    {"GlyphLabel: ", " is no bitmap font", Fault::Broken},
    {"TextLabel: cannot open font ", "", Fault::Broken},
    {"ParticleEmitter: no emitter in ", "", Fault::Broken},
};

}  // namespace

MissingAssets::MissingAssets() {
    m_listener = engine::log::addListener([this](const std::string& line) {
        Fault fault = Fault::None;
        std::string name = fileNamedIn(line, &fault);
        if (name.empty()) return;
        std::lock_guard lock(m_mutex);
        // The emptiness test and the copy into m_first come before the emplace, which moves the
        // name away. A name already in the map keeps its first fault, so a file reported missing
        // and later broken stays missing.
        if (m_files.empty()) m_first = name;
        m_files.emplace(std::move(name), fault);
    });
}

MissingAssets::~MissingAssets() { engine::log::removeListener(m_listener); }

size_t MissingAssets::count() const {
    std::lock_guard lock(m_mutex);
    return m_files.size();
}

size_t MissingAssets::brokenCount() const {
    std::lock_guard lock(m_mutex);
    size_t broken = 0;
    for (const auto& file : m_files) broken += file.second == Fault::Broken;
    return broken;
}

std::string MissingAssets::first() const {
    std::lock_guard lock(m_mutex);
    return m_first;
}

std::string MissingAssets::fileNamedIn(const std::string& line, Fault* fault) {
    if (fault) *fault = Fault::None;
    // A row that fails a test gives way to the next one. For `TextureStore: "a.png" is no picture`
    // the opening quote is at 14 and its partner at 20, which leaves a.png; an empty `after`
    // accepts whatever follows the quote.
    for (const Report& report : kReports) {
        const size_t at = line.find(report.before);
        if (at == std::string::npos) continue;
        const size_t open = at + report.before.size();
        if (open >= line.size()) continue;
        const char quote = line[open];
        const size_t close = line.find(quote, open + 1);
        if ((quote != '"' && quote != '\'') || close == std::string::npos) continue;
        if (line.compare(close + 1, report.after.size(), report.after) != 0) continue;
        if (fault) *fault = report.fault;
        return line.substr(open + 1, close - open - 1);
    }
    return {};
}

// count, brokenCount and first take the mutex themselves, so it must not be held here: one thread
// can't lock a std::mutex twice.
std::string MissingAssets::exitLine(const std::string& logFile) const {
    const size_t all = count();
    if (all == 0) return {};
    const size_t broken = brokenCount();
    std::string line = "quillmoor: " + std::to_string(all) + " asset file" + (all == 1 ? " was " : "s were ");
    if (broken == 0) line += "missing";
    else if (broken == all) line += "broken";
    else line += "missing or broken, " + std::to_string(broken) + " of them broken";
    line += (all == 1 ? " (" : " (first: ") + first() + "); ";
    line += logFile.empty() ? "run with --log FILE to see which" : "see the log " + logFile;
    return line;
}
