#pragma once
// The data tables read back from their plain XML, for the balance model and the report.
#include <map>
#include <string>
#include <vector>

#include "TableBuilder.h"

namespace tables {

struct TableItem {
    std::map<std::string, int> wide;
    std::vector<std::map<std::string, int>> levels;  // index 0 is level 1

    // The level's value, else the item-wide one, else the fallback.
    int value(int level, const std::string& key, int fallback = 0) const;
    int levelCount() const { return int(levels.size()); }
};

struct FloorGroup {
    int mid = 0, quan = 0, elite = 0, fast = 0;
};
struct FloorWave {
    int no = 0, appear = 0, contin = 0;
    std::vector<FloorGroup> groups;
};
struct Floor {
    int id = 0;
    std::vector<FloorWave> waves;
};

struct TableModel {
    std::map<int, TableItem> characters, weapons, shields, skills, monsters;
    std::map<int, Floor> floors;  // by floor number 1..

    bool load(const TableFiles& files, std::string& error);
};

}  // namespace tables
