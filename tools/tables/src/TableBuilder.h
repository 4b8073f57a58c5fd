#pragma once
// Expands the readable sources into the plain XML of every data table and the text table.
#include <map>
#include <string>

#include "SourceFile.h"

namespace tables {

struct Sources {
    SourceFile equipment;  // characters, weapons, shields
    SourceFile skills;
    SourceFile monsters;
    SourceFile floors;
    SourceFile texts;
};

bool readSources(const std::string& folder, Sources& out, std::string& error);

// File name (as the game opens it, e.g. "xml/weapon.xml") -> plain content.
using TableFiles = std::map<std::string, std::string>;

bool buildTables(const Sources& sources, TableFiles& out, std::string& error);

// The six data tables are stored scrambled; the text table stays plain.
bool isScrambled(const std::string& fileName);

}  // namespace tables
