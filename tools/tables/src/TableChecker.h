#pragma once
// The layout and content rules every shipped table must keep. Each problem is one line that
// names the file and the element.
#include <string>
#include <vector>

#include "TableBuilder.h"

namespace tables {

std::vector<std::string> checkTables(const TableFiles& plainFiles);

// The text keys the game asks for, numbered families expanded.
std::vector<std::string> requiredTextKeys();

// Reads the six scrambled tables and the plain text table from an asset "xml" folder.
bool readBuiltTables(const std::string& xmlFolder, TableFiles& out, std::string& error);

}  // namespace tables
