/*
 * Listens to the engine's log and gathers the names of files reported as not found, in a set that
 * drops repeats. Lines may arrive from several threads, so the set is touched only under the
 * mutex.
 */
#include "MissingAssets.h"

#include <string_view>

#include "engine/platform/Log.h"

namespace {

// The engine's words for a file it looked for and did not find; the name follows in quotes.
constexpr std::string_view kMisses[] = {
    "Files: cannot find ",
    "Audio: cannot find music ",
    "Audio: cannot find effect ",
    "TextureStore: no picture file ",
};

}  // namespace

MissingAssets::MissingAssets() {
    m_listener = engine::log::addListener([this](const std::string& line) {
        std::string name = fileNamedIn(line);
        if (name.empty()) return;
        std::lock_guard lock(m_mutex);
        m_files.insert(std::move(name));
    });
}

// The listener holds `this`, so it has to go before the set and mutex do.
MissingAssets::~MissingAssets() { engine::log::removeListener(m_listener); }

size_t MissingAssets::count() const {
    std::lock_guard lock(m_mutex);
    return m_files.size();
}

std::string MissingAssets::fileNamedIn(const std::string& line) {
    for (std::string_view miss : kMisses) {
        const size_t at = line.find(miss);
        if (at == std::string::npos) continue;
        const size_t open = at + miss.size();
        if (open >= line.size()) return {};
        // In `Files: cannot find "a.png"` the phrase is 19 long, so the quote is at 19, its
        // partner at 25, and the 5 characters between are the name.
        const char quote = line[open];
        const size_t close = line.find(quote, open + 1);
        if ((quote != '"' && quote != '\'') || close == std::string::npos) return {};
        return line.substr(open + 1, close - open - 1);
    }
    return {};
}
