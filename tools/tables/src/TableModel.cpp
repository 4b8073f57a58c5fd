/*
 * Turns the plain XML tables into maps of integers that can be asked by id, level and attribute
 * name. The five item tables share one loader, which keeps item attributes and level rows apart,
 * and a lookup joins them again by trying the level first. Floors have a shape of their own and
 * are read separately into waves and groups. Loading ends at the first table that is missing or
 * does not parse.
 */
#include "TableModel.h"

#include <tinyxml2.h>

namespace tables {

namespace {

// Text that is no number becomes 0, so an item's "name" is kept as a key without a useful value.
std::map<std::string, int> attributesOf(const tinyxml2::XMLElement* element) {
    std::map<std::string, int> values;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
        values.emplace(a->Name(), a->IntValue());
    return values;
}

bool parse(const TableFiles& files, const std::string& name, tinyxml2::XMLDocument& document, std::string& error) {
    auto found = files.find(name);
    if (found == files.end()) {
        error = name + " is missing";
        return false;
    }
    if (document.Parse(found->second.c_str(), found->second.size()) != tinyxml2::XML_SUCCESS) {
        error = name + ": " + document.ErrorStr();
        return false;
    }
    return true;
}

// Rows are stored by position, not by their "lv", so the lookup by level relies on rows that run
// 1, 2, 3 in order.
bool loadItems(const TableFiles& files, const std::string& name, std::map<int, TableItem>& out, std::string& error) {
    tinyxml2::XMLDocument document;
    if (!parse(files, name, document, error)) return false;
    for (const tinyxml2::XMLElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        TableItem item;
        item.wide = attributesOf(e);
        for (const tinyxml2::XMLElement* row = e->FirstChildElement(); row; row = row->NextSiblingElement())
            item.levels.push_back(attributesOf(row));
        // An item without an id is filed under 0, and of two items with the same id the first
        // stays.
        out.emplace(item.wide["id"], std::move(item));
    }
    return true;
}

}  // namespace

// Level 3 reads levels[2]. A level outside the range, such as 0, goes straight to the item-wide
// values, and so does a key that the row lacks, for example "price" on a weapon.
int TableItem::value(int level, const std::string& key, int fallback) const {
    if (level >= 1 && level <= levelCount()) {
        auto found = levels[level - 1].find(key);
        if (found != levels[level - 1].end()) return found->second;
    }
    auto found = wide.find(key);
    return found == wide.end() ? fallback : found->second;
}

// Adds to the maps without clearing them, so it should be called on a fresh model; after a failure
// the tables loaded so far remain.
bool TableModel::load(const TableFiles& files, std::string& error) {
    if (!loadItems(files, "xml/person.xml", characters, error) || !loadItems(files, "xml/weapon.xml", weapons, error) ||
        !loadItems(files, "xml/shield.xml", shields, error) || !loadItems(files, "xml/skill.xml", skills, error) ||
        !loadItems(files, "xml/monster.xml", monsters, error))
        return false;
    tinyxml2::XMLDocument document;
    if (!parse(files, "xml/gate.xml", document, error)) return false;
    for (const tinyxml2::XMLElement* g = document.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement()) {
        Floor floor;
        floor.id = g->IntAttribute("id");
        int count = g->IntAttribute("wave");
        // Takes no more waves than "wave" announces, even if further elements follow.
        for (const tinyxml2::XMLElement* w = g->FirstChildElement(); w && int(floor.waves.size()) < count;
             w = w->NextSiblingElement()) {
            FloorWave wave{w->IntAttribute("no"), w->IntAttribute("appear"), w->IntAttribute("contin"), {}};
            // paramA becomes elite and paramB fast. The group's level is not kept, because the
            // checks tie it to the floor number.
            for (const tinyxml2::XMLElement* m = w->FirstChildElement(); m; m = m->NextSiblingElement())
                wave.groups.push_back({m->IntAttribute("mid"), m->IntAttribute("quan"), m->IntAttribute("paramA"),
                                       m->IntAttribute("paramB")});
            floor.waves.push_back(std::move(wave));
        }
        // Floor 9001 is stored under 1 and 9099 under 99.
        floors.emplace(floor.id - 9000, std::move(floor));
    }
    return true;
}

}  // namespace tables
