#pragma once
// One sheet with every frame and its name, for reviewing the art at a glance.
#include <string>
#include <vector>

#include "core/Catalog.h"

namespace art {

bool writeContactSheet(const std::vector<const Picture*>& pictures, const std::string& path);

}  // namespace art
