/*
 * Splits the query at each '&' and tries every piece against one chain of known options. A piece
 * that fits none, for an unknown word or a bad value, goes to `ignored` and reading carries on.
 * When an option is repeated, the last valid value wins.
 */
#include "PageOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool toInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older error would make a good
    // number fail.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The number must reach the end of the text: "12x" stops at the 'x' and is refused.
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

void note(std::string& ignored, const std::string& word) {
    if (!ignored.empty()) ignored += ' ';
    ignored += word;
}

}  // namespace

PageOptions parsePageOptions(const std::string& query, std::string& ignored) {
    PageOptions options;
    ignored.clear();
    size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        // After the last piece this is one past the size, which ends the loop.
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? pair.substr(equals + 1) : std::string();
        long long number = 0;
        // A flag takes no value: "autoplay=1" ends up in `ignored`.
        if (key == "autoplay" && !hasValue) {
            options.autoplay = true;
        } else if (key == "fps" && !hasValue) {
            options.showFps = true;
        } else if (key == "seed" && toInteger(value, number)) {
            options.seedGiven = true;
            options.seed = static_cast<long>(number);
        } else if (key == "clock" && toInteger(value, number) && number >= 0) {
            options.clockGiven = true;
            options.clock = number;
        } else if (key == "shot" && toInteger(value, number) && number > 0) {
            options.shotFrame = static_cast<long>(number);
        } else {
            note(ignored, pair);
        }
    }
    return options;
}
