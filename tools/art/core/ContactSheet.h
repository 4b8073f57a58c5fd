#pragma once
// One sheet with every frame and its name, for reviewing the art at a glance.
#include <string>
#include <vector>

#include "core/Catalog.h"

namespace art {

// Each frame gets a square cell of `cell` pixels (frames larger than the cell are shrunk to fit).
bool writeContactSheet(const std::vector<const Picture*>& pictures, const std::string& path, int cell = 150);

}  // namespace art
