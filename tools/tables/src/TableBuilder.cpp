/*
 * Turns the parsed table sources into finished file texts, kept in memory under their relative
 * paths. Data passes from source blocks through curves and step lists into XML elements, or into a
 * plist for the texts, and is stored once its table is complete. Reading must come first, since
 * the builders work purely on what was parsed. Both entry points chain their steps with &&, so the
 * first failure stops the work and its message is the one the caller gets. Files finished before a
 * failure stay in the output, so it is complete only when the result is true.
 */
#include "TableBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include <tinyxml2.h>

#include "Curve.h"
#include "engine/platform/Plist.h"

namespace tables {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

std::string print(XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The characters belong to the printer and vanish with it on return, so they are copied into a
    // string here.
    return std::string(printer.CStr());
}

// The declaration has to go in before the root, because XML allows it only at the very start. The
// returned element stays owned by the document, so it must not be used after the document is gone.
XMLElement* addRoot(XMLDocument& document, const char* name) {
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* root = document.NewElement(name);
    document.InsertEndChild(root);
    return root;
}

struct Failure {
    std::string& error;
    bool operator()(const SourceBlock& block, const std::string& what) const {
        error = "block [" + block.kind + " " + block.name + "] (line " + std::to_string(block.line) + "): " + what;
        return false;
    }
};

// Tells a missing key from a malformed curve in the message. On failure out keeps its earlier
// value, so callers must stop rather than go on with a default curve.
bool curveOf(const SourceBlock& block, const std::string& key, Curve& out, const Failure& fail) {
    auto text = block.find(key);
    if (!text) return fail(block, "missing \"" + key + "\"");
    auto curve = Curve::parse(*text);
    if (!curve) return fail(block, "\"" + key + "\" is no curve: " + *text);
    out = *curve;
    return true;
}

// Upgrade prices: nothing raises an item to its first level; from level 2 on they grow
// geometrically from the first to the last price of the "con" range.
int upgradePrice(const SourceBlock& block, int level, int levels) {
    if (level < 2) return 0;
    // The text is used unchecked: buildEquipment has already refused blocks whose "con" is missing
    // or lacks the two dots. The parsing copes with blanks around the numbers.
    auto text = block.find("con");
    auto dots = text->find("..");
    double first = std::atof(text->substr(0, dots).c_str());
    double last = std::atof(text->substr(dots + 2).c_str());
    // With 12 levels and "100 .. 10000", level 2 has t = 0 and costs 100, level 7 has t = 0.5 and
    // costs 1000, level 12 has t = 1 and costs 10000. With only two levels the divisor would be 0,
    // so the single upgrade takes the last price.
    double t = levels > 2 ? double(level - 2) / double(levels - 2) : 1.0;
    return roundNice(first * std::pow(last / first, t));
}

// Serves characters, weapons and shields alike; the two key lists make the difference. Keys in
// itemWide are copied as raw text onto the item, keys in perLevel are read as curves and written
// as one rounded number per level. All of them are required, and any gap fails the whole table.
bool buildEquipment(const SourceFile& source, const std::string& kind, const char* rootName,
                    const char* itemName, const std::vector<std::string>& itemWide,
                    const std::vector<std::string>& perLevel, TableFiles& out, const std::string& file,
                    std::string& error) {
    Failure fail{error};
    XMLDocument document;
    XMLElement* root = addRoot(document, rootName);
    for (const SourceBlock* block : source.blocksOf(kind)) {
        int levels = block->integer("levels", 0);
        if (levels < 2) return fail(*block, "needs \"levels\" of at least 2");
        // This check has to stay ahead of the level loop, where upgradePrice relies on it.
        auto con = block->find("con");
        if (!con || con->find("..") == std::string::npos) return fail(*block, "needs \"con = first .. last\"");
        XMLElement* item = document.NewElement(itemName);
        item->SetAttribute("id", block->name.c_str());
        for (const std::string& key : itemWide) {
            auto value = block->find(key);
            if (!value) return fail(*block, "missing \"" + key + "\"");
            item->SetAttribute(key.c_str(), value->c_str());
        }
        // Parsed once per block, before any row is made; the index k ties each curve to its
        // attribute name in perLevel.
        std::vector<Curve> curves(perLevel.size());
        for (size_t k = 0; k < perLevel.size(); ++k)
            if (!curveOf(*block, perLevel[k], curves[k], fail)) return false;
        int conType = block->integer("con_type", 0);
        for (int level = 1; level <= levels; ++level) {
            XMLElement* row = document.NewElement("level");
            row->SetAttribute("lv", level);
            for (size_t k = 0; k < perLevel.size(); ++k)
                row->SetAttribute(perLevel[k].c_str(), int(std::lround(curves[k].at(level, 1, levels))));
            row->SetAttribute("con", upgradePrice(*block, level, levels));
            row->SetAttribute("type", conType);
            item->InsertEndChild(row);
        }
        root->InsertEndChild(item);
    }
    out[file] = print(document);
    return true;
}

// Skills have no levels or curves: the six values pass through as text without being checked for
// sense, only for being there.
bool buildSkills(const SourceFile& source, TableFiles& out, std::string& error) {
    Failure fail{error};
    XMLDocument document;
    XMLElement* root = addRoot(document, "skills");
    for (const SourceBlock* block : source.blocksOf("skill")) {
        XMLElement* item = document.NewElement("skill");
        item->SetAttribute("id", block->name.c_str());
        for (const char* key : {"target", "k_type", "cond", "effect", "pro", "param"}) {
            auto value = block->find(key);
            if (!value) return fail(*block, std::string("missing \"") + key + "\"");
            item->SetAttribute(key, value->c_str());
        }
        root->InsertEndChild(item);
    }
    out["xml/skill.xml"] = print(document);
    return true;
}

// "90001:1, 90002:3" -> (90001, 1), (90002, 3) in file order; entries without a colon are skipped.
std::vector<std::pair<int, int>> pairList(const std::string& text) {
    // Blanks after a comma do no harm, because atoi skips leading white space. Text that is no
    // number counts as 0.
    std::vector<std::pair<int, int>> list;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = entry.find(':');
        if (colon != std::string::npos)
            list.emplace_back(std::atoi(entry.substr(0, colon).c_str()), std::atoi(entry.substr(colon + 1).c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

// "1:1, 2:2, 5:3" read as a step function: the value of the last knot at or below the level
// ("20:1101" -> skill 1101 from level 20 on).
int stepAt(const std::string& text, int level) {
    // Stays 0 below the first knot and for an empty text. For skills that 0 is written to the
    // table as it is, while wave and group counts are clamped to at least 1 by the caller.
    int value = 0;
    // The last matching entry wins, not the highest one, so knots must be listed in rising order.
    // With "1:1, 2:2, 5:3", level 4 matches the first two and gives 2.
    for (auto [from, knot] : pairList(text))
        if (level >= from) value = knot;
    return value;
}

// Solves the relation below for the speed value, with pace in units per second. Pace 50 with 10
// frames gives 6000: a cycle lasts 2 s and covers 600 / 6 = 100 units. A larger result therefore
// means a slower monster. Both arguments must be above zero, which buildMonsters checks.
int monsterSpeed(double pace, int frames) {
    // A walking cycle of `frames` pictures (0.2 s each) covers 600 / (speed / 1000) units.
    return int(std::lround(3000000.0 / (pace * frames)));
}

bool buildMonsters(const SourceFile& source, TableFiles& out, std::string& error) {
    Failure fail{error};
    const SourceBlock* shared = source.block("curves");
    if (!shared) {
        error = source.path + ": missing the [curves] block";
        return false;
    }
    int levels = shared->integer("levels", 99);
    std::map<std::string, Curve> curves;
    // Bosses have their own curves for life, attack and drop but share "def" with ordinary
    // monsters.
    for (const char* key : {"life", "att", "def", "drop", "boss_life", "boss_att", "boss_drop"})
        if (!curveOf(*shared, key, curves[key], fail)) return false;

    XMLDocument document;
    XMLElement* root = addRoot(document, "monsters");
    for (const SourceBlock* block : source.blocksOf("monster")) {
        bool boss = block->integer("boss", 0) != 0;
        XMLElement* item = document.NewElement("monster");
        item->SetAttribute("id", block->name.c_str());
        int frames = block->integer("frames", 0);
        double pace = block->real("pace", 0);
        if (frames <= 0 || pace <= 0) return fail(*block, "needs \"frames\" and \"pace\"");
        item->SetAttribute("cri", block->integer("cri", 0));
        item->SetAttribute("speed", monsterSpeed(pace, frames));
        item->SetAttribute("min", block->integer("min", 0));
        item->SetAttribute("max", block->integer("max", 0));
        item->SetAttribute("cd", block->integer("cd", 0));
        item->SetAttribute("type", block->integer("type", 0));
        // Per-monster factors on the shared curves; 1, the default, leaves a curve unchanged.
        double lifeScale = block->real("life", 1), attScale = block->real("att", 1);
        double defScale = block->real("def", 1), dropScale = block->real("drop", 1);
        std::string skills = block->text("skill");
        for (int level = 1; level <= levels; ++level) {
            XMLElement* row = document.NewElement("level");
            row->SetAttribute("lv", level);
            double att = attScale * curves[boss ? "boss_att" : "att"].at(level, 1, levels);
            // For a boss this is the life at entry, raised below. Level is the floor index plus 1,
            // hence the level + 5 there: 600 wanted on level 1 becomes 10000 in the table, of
            // which 6 % is 600 again. At level 95 the factor reaches 1.
            double life = lifeScale * curves[boss ? "boss_life" : "life"].at(level, 1, levels);
            // A boss enters with (floor index + 6) % of its table life; the curve gives the
            // life it should enter with, so the table holds it scaled back up.
            if (boss) life = life * 100.0 / (level + 5);
            double drop = dropScale * curves[boss ? "boss_drop" : "drop"].at(level, 1, levels);
            // Attack, life and drop never fall below 1 however small the scale; defence has no
            // such floor and may round to 0.
            row->SetAttribute("att", std::max(1, int(std::lround(att))));
            row->SetAttribute("def", int(std::lround(defScale * curves["def"].at(level, 1, levels))));
            row->SetAttribute("life", std::max(1, int(std::lround(life))));
            row->SetAttribute("drop", std::max(1, int(std::lround(drop))));
            row->SetAttribute("skill", stepAt(skills, level));
            item->InsertEndChild(row);
        }
        root->InsertEndChild(item);
    }
    out["xml/monster.xml"] = print(document);
    return true;
}

// One monster entry of a wave. quan is the full head count, with elite and fast already included
// in it. Some groups are filled by position, so the order of the fields matters.
struct Group {
    int mid = 0, quan = 0, elite = 0, fast = 0;
};

// Elites and fast ones take at most half a group, so the spawner places every one of them
// and the group still yields exactly `quan` monsters.
void addSpecials(Group& group, double eliteShare, double fastShare) {
    // Elites are served first and fast ones get what room is left. For 7 monsters with shares 0.3
    // and 0.4 the room is 3: 2 elites, then 1 fast one although its share alone would give 2. A
    // group of one has no room for either.
    int room = group.quan / 2;
    group.elite = std::min(room, int(std::floor(group.quan * eliteShare)));
    group.fast = std::min(room - group.elite, int(std::floor(group.quan * fastShare)));
}

bool buildFloors(const SourceFile& source, TableFiles& out, std::string& error) {
    Failure fail{error};
    const SourceBlock* plan = source.block("floors");
    if (!plan) {
        error = source.path + ": missing the [floors] block";
        return false;
    }
    int count = plan->integer("count", 99);
    Curve waveSize, gap, elite, fast, bossCount;
    for (auto [key, curve] : {std::pair{"wave_size", &waveSize}, {"gap", &gap}, {"elite", &elite},
                              {"fast", &fast}, {"bosses", &bossCount}})
        if (!curveOf(*plan, key, *curve, fail)) return false;
    std::string waves = plan->text("waves"), groups = plan->text("groups");
    auto kinds = pairList(plan->text("kinds"));  // (id, first floor)
    auto bosses = pairList(plan->text("boss_kinds"));
    int escort = plan->integer("escort", 0), escortFrom = plan->integer("escort_from", 1000);
    // At least 1, because it divides the floor distance in the escort test.
    const int escortEvery = std::max(1, plan->integer("escort_every", 2));
    int eliteBossFrom = plan->integer("elite_bosses_from", 1000);
    int firstAppear = plan->integer("first_appear", 1000), pause = plan->integer("pause", 3000);
    int bossGap = plan->integer("boss_gap", 2000);
    if (kinds.empty()) return fail(*plan, "no \"kinds\"");

    XMLDocument document;
    XMLElement* root = addRoot(document, "gates");
    for (int floor = 1; floor <= count; ++floor) {
        // Four is the upper limit, and only a fourth wave can bring bosses, so the "waves" steps
        // also decide from which floor bosses can appear.
        int waveCount = std::clamp(stepAt(waves, floor), 1, 4);
        std::vector<int> pool;
        for (auto [id, from] : kinds)
            if (floor >= from) pool.push_back(id);
        std::vector<int> bossPool;
        int newest = 0, newestFrom = 0;
        for (auto [id, from] : bosses)
            if (floor >= from) {
                bossPool.push_back(id);
                // Using >= lets the later entry win when two bosses unlock on the same floor.
                if (from >= newestFrom) newest = id, newestFrom = from;
            }
        int size = int(std::lround(waveSize.at(floor, 1, count)));
        // Never more groups than unlocked kinds, so the groups of one wave all get different
        // kinds.
        int groupCount = std::clamp(stepAt(groups, floor), 1, int(pool.size()));
        double eliteShare = elite.at(floor, 1, count), fastShare = fast.at(floor, 1, count);

        XMLElement* gate = document.NewElement("gate");
        gate->SetAttribute("id", 9000 + floor);
        gate->SetAttribute("wave", waveCount);
        int appear = firstAppear;
        for (int w = 1; w <= waveCount; ++w) {
            std::vector<Group> list;
            // Ordinary monsters: the pool turns with floor and wave, and the groups of a wave
            // take neighbouring kinds, so every floor mixes tough and quick ones alike (every
            // second kind made odd and even floors differ in length).
            int wanted = size + (w - 1);
            // While no boss is unlocked, a fourth wave is an ordinary one of size + 3. With a
            // boss, the ordinary monsters shrink to half the base size, but not below 2.
            bool bossWave = w == 4 && !bossPool.empty();
            if (bossWave) wanted = std::max(2, size / 2);
            for (int g = 0; g < groupCount; ++g) {
                Group group;
                group.mid = pool[(floor + w + g) % pool.size()];
                // The remainder goes to the first groups: 11 monsters in 3 groups make 4, 4 and 3.
                // With fewer monsters than groups the last ones come out empty and are skipped.
                group.quan = wanted / groupCount + (g < wanted % groupCount ? 1 : 0);
                if (group.quan <= 0) continue;
                addSpecials(group, eliteShare, fastShare);
                list.push_back(group);
            }
            // An escort id of 0 turns this off. The escort joins the third wave, or the last one
            // on shorter floors, and so stays out of the boss wave. Starting at floor 10 with
            // every 2, it comes on floors 10, 12, 14.
            if (escort && floor >= escortFrom && w == std::min(3, waveCount) && (floor - escortFrom) % escortEvery == 0)
                list.push_back(Group{escort, 1, 0, 0});
            int bossTotal = 0;
            if (bossWave) {
                int wantedBosses = std::clamp(int(std::lround(bossCount.at(floor, 1, count))), 1, int(bossPool.size()));
                std::vector<int> chosen;
                // A boss is featured on the floor it arrives and the two after; otherwise the
                // unlocked bosses take turns.
                if (floor < newestFrom + 3) chosen.push_back(newest);
                // Every unlocked boss is tried once at most, so the walk ends even when fewer
                // distinct bosses are left than wanted.
                for (size_t k = 0; int(chosen.size()) < wantedBosses && k < bossPool.size(); ++k) {
                    // The start moves on with the floor: with 4 bosses, floor 30 starts at index 2
                    // and floor 31 at index 1. The featured boss can turn up again in this walk,
                    // hence the search before adding.
                    int id = bossPool[(size_t(floor) * 3 + k) % bossPool.size()];
                    if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
                }
                for (int id : chosen) {
                    // From eliteBossFrom on each boss comes as a pair, one of them elite, which
                    // keeps to the half-group limit of addSpecials without calling it.
                    Group group{id, floor >= eliteBossFrom ? 2 : 1, floor >= eliteBossFrom ? 1 : 0, 0};
                    // The largest boss group counts, not the sum over groups, since the minimum
                    // duration below depends on the members of one group.
                    bossTotal = std::max(bossTotal, group.quan);
                    list.push_back(group);
                }
            }
            int total = 0;
            for (const Group& g : list) total += g.quan;
            // The gap lies between neighbours, so 5 monsters at a gap of 800 take 3200. A lone
            // monster still gets one full gap.
            int contin = int(std::lround(gap.at(floor, 1, count))) * std::max(1, total - 1);
            // Bosses of a fourth wave arrive at its end, each next one of a group 2 s earlier.
            contin = std::max(contin, bossGap * bossTotal + 1000);
            XMLElement* wave = document.NewElement("wave");
            wave->SetAttribute("no", w);
            wave->SetAttribute("appear", appear);
            wave->SetAttribute("contin", contin);
            for (const Group& g : list) {
                XMLElement* monster = document.NewElement("monster");
                monster->SetAttribute("mid", g.mid);
                monster->SetAttribute("quan", g.quan);
                // The monster level is the floor number, so monster.xml needs a level row for
                // every floor built here. The two counts come from different sources, and both
                // default to 99.
                monster->SetAttribute("lv", floor);
                monster->SetAttribute("paramA", g.elite);
                monster->SetAttribute("paramB", g.fast);
                wave->InsertEndChild(monster);
            }
            gate->InsertEndChild(wave);
            // The next wave starts after this one's duration and the pause: 1000 + 3200 + 3000 =
            // 7200.
            appear += contin + pause;
        }
        root->InsertEndChild(gate);
    }
    out["xml/gate.xml"] = print(document);
    return true;
}

// Block headers are ignored and all keys land in one flat dictionary, so a key must be unique
// across the whole file and not just in its block. Without the check a later text would silently
// replace an earlier one.
bool buildTexts(const SourceFile& source, TableFiles& out, std::string& error) {
    engine::PlistValue::Dictionary entries;
    for (const SourceBlock& block : source.blocks)
        for (const auto& [key, text] : block.entries) {
            if (entries.count(key)) {
                error = source.path + ": key \"" + key + "\" given twice";
                return false;
            }
            entries[key] = engine::PlistValue::makeString(text);
        }
    out["xml/txt-ch.xml"] = engine::plist::serialize(engine::PlistValue::makeDictionary(std::move(entries)));
    return true;
}

}  // namespace

bool readSources(const std::string& folder, Sources& out, std::string& error) {
    return readSource(folder + "/equipment.txt", out.equipment, error) &&
           readSource(folder + "/skills.txt", out.skills, error) &&
           readSource(folder + "/monsters.txt", out.monsters, error) &&
           readSource(folder + "/floors.txt", out.floors, error) &&
           readSource(folder + "/texts.txt", out.texts, error);
}

bool buildTables(const Sources& sources, TableFiles& out, std::string& error) {
    // Shared by characters and shields. Weapons carry their own list, with three skills in place
    // of a name.
    const std::vector<std::string> buying = {"name", "term", "price", "p_type"};
    return buildEquipment(sources.equipment, "character", "persons", "person", buying,
                          {"life", "harm", "crit", "profit"}, out, "xml/person.xml", error) &&
           buildEquipment(sources.equipment, "weapon", "weapons", "weapon",
                          {"skill_1", "skill_2", "skill_3", "term", "price", "p_type"},
                          {"rate", "att", "clip"}, out, "xml/weapon.xml", error) &&
           buildEquipment(sources.equipment, "shield", "shields", "shield", buying, {"shie", "reco"}, out,
                          "xml/shield.xml", error) &&
           buildSkills(sources.skills, out, error) && buildMonsters(sources.monsters, out, error) &&
           buildFloors(sources.floors, out, error) && buildTexts(sources.texts, out, error);
}

// Compares with the exact path buildTexts stores its result under, so the two strings must change
// together.
bool isScrambled(const std::string& fileName) { return fileName != "xml/txt-ch.xml"; }

}  // namespace tables
