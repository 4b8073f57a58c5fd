#pragma once
// Reads a replay file. Anything that is not a replay of this version is refused with a reason.
#include <string>
#include <string_view>

#include "Replay.h"

class ReplayReader {
public:
    // False with a message naming the line when the text is no replay of this version.
    static bool parse(std::string_view text, Replay& out, std::string& error);
    // The file at `path`; the message names it.
    static bool load(const std::string& path, Replay& out, std::string& error);
};
