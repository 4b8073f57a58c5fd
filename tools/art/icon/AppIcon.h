#pragma once
// The game's icon for desktop menus: the lift doors opening on the hero, shield raised.
#include <string>

namespace art {

// Writes the icon as a size x size PNG into `file` (its folder is made). False with a log line.
bool writeAppIcon(const std::string& file, int size);

}  // namespace art
