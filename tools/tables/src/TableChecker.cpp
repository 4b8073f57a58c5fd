/*
 * Checks a complete set of plain game tables against fixed expectations and collects a line of
 * text for each broken rule, instead of stopping at the first. checkTables drives one Checker:
 * items() parses the five item tables, checks their layout and fills maps from id to element, then
 * the content passes read those maps, some across tables. Floors and texts are parsed inside their
 * own passes. The maps point into the parsed documents, so the documents must outlive the passes.
 * readBuiltTables supplies the same kind of input from files on disk, turning scrambled tables
 * plain first.
 */
#include "TableChecker.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <tinyxml2.h>

#include "data/XMLCodeWord.h"
#include "engine/platform/Plist.h"

namespace tables {

namespace {

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;

// What one item table must contain. ids and levels run in parallel: levels[k] is the row count
// wanted for ids[k], so a new id needs its level count at the same position.
struct Kind {
    const char* file;
    std::vector<int> ids;
    std::vector<int> levels;  // level count per id, empty for files without levels
    // Attribute names allowed on the item element and on its level rows. An attribute outside its
    // set is reported, so a new column has to be added here as well.
    std::set<std::string> itemWide, perLevel;
};

// Values each item reaches at its last level, and the buying prices (price, currency).
const std::map<int, std::map<std::string, int>> kTopValues = {
    {12001, {{"life", 100}, {"harm", 100}, {"crit", 0}, {"profit", 100}}},
    {12002, {{"life", 120}, {"harm", 200}, {"crit", 40}, {"profit", 300}}},
    {12003, {{"life", 140}, {"harm", 250}, {"crit", 50}, {"profit", 500}}},
    {12004, {{"life", 170}, {"harm", 400}, {"crit", 75}, {"profit", 700}}},
    {12005, {{"life", 200}, {"harm", 500}, {"crit", 100}, {"profit", 1000}}},
    {10001, {{"att", 365}, {"clip", 100}, {"rate", 200}}},
    {10002, {{"att", 527}, {"clip", 200}, {"rate", 150}}},
    {10003, {{"att", 702}, {"clip", 240}, {"rate", 180}}},
    {10004, {{"att", 1038}, {"clip", 280}, {"rate", 150}}},
    {10005, {{"att", 1215}, {"clip", 360}, {"rate", 130}}},
    {10006, {{"att", 1600}, {"clip", 420}, {"rate", 150}}},
    {10007, {{"att", 2000}, {"clip", 500}, {"rate", 100}}},
    {11001, {{"shie", 150}, {"reco", 4050}}},
    {11002, {{"shie", 210}, {"reco", 3350}}},
    {11003, {{"shie", 300}, {"reco", 3000}}},
    {11004, {{"shie", 400}, {"reco", 2000}}},
};
// Each pair is compared with the item's price and p_type, so {11003, {70, 1}} demands price 70
// with p_type 1. An id left out of this map gets no price check.
const std::map<int, std::pair<int, int>> kBuying = {
    {11001, {0, 0}},      {11002, {100000, 0}}, {11003, {70, 1}},  {11004, {100, 1}},
    {10001, {0, 0}},      {10002, {200000, 0}}, {10003, {50, 1}},  {10004, {70, 1}},
    {10005, {80, 1}},     {10006, {100, 1}},    {10007, {120, 1}}, {12001, {0, 0}},
    {12002, {40, 1}},     {12003, {50, 1}},     {12004, {70, 1}},  {12005, {100, 1}},
};
// Values that fall as the item improves (a shorter recharge, a shorter shot interval).
const std::set<std::string> kFalling = {"reco", "rate"};

// Serves both as the id list wanted in the monster table and as the set of ids a floor group may
// name, so a new monster is entered once, here.
const std::vector<int> kMonsterIds = {90001, 90002, 90003, 90004, 91001, 91002, 91003, 91004,
                                      91005, 91006, 91007, 91008, 91009, 91010, 91011};
// Kinds with a projectile picture may throw (type 2); kinds without an attack animation can
// only explode (type 3); every other kind fights close (type 1).
const std::set<int> kProjectileKinds = {90002, 91002, 91008, 91009};
// Looked up before kProjectileKinds, so an id in both sets would have to be type 3.
const std::set<int> kNoAttackAnimation = {91004, 91011};

// The order of the entries is a contract: checkTables picks the results by position, 0 person, 1
// weapon, 2 shield, 3 skill, 4 monster. Insert a new table at the end or adjust those indexes.
std::vector<Kind> kinds() {
    return {
        {"xml/person.xml", {12001, 12002, 12003, 12004, 12005}, {20, 30, 30, 40, 40},
         {"id", "name", "term", "price", "p_type"}, {"lv", "life", "harm", "crit", "profit", "con", "type"}},
        {"xml/weapon.xml", {10001, 10002, 10003, 10004, 10005, 10006, 10007}, {20, 30, 30, 40, 40, 40, 40},
         {"id", "skill_1", "skill_2", "skill_3", "term", "price", "p_type"}, {"lv", "rate", "att", "clip", "con", "type"}},
        {"xml/shield.xml", {11001, 11002, 11003, 11004}, {20, 30, 40, 40}, {"id", "name", "term", "price", "p_type"},
         {"lv", "shie", "reco", "con", "type"}},
        {"xml/skill.xml", {1001, 1002, 1003, 1004, 1005, 1006, 1101, 1102, 1103, 1104}, {},
         {"id", "target", "k_type", "cond", "effect", "pro", "param"}, {}},
        {"xml/monster.xml", kMonsterIds, std::vector<int>(kMonsterIds.size(), 99),
         {"id", "cri", "speed", "min", "max", "cd", "type"}, {"lv", "att", "def", "life", "drop", "skill"}},
    };
}

// Accepts an optional minus sign followed by digits up to the end of the text. "-5" and "007"
// pass, while null, "", "-", "+5", " 5" and "1.5" fail.
bool isInteger(const char* text) {
    if (!text || !*text) return false;
    const char* p = text;
    if (*p == '-') ++p;
    // Without this a lone "-" would reach the digit loop, find nothing to reject and pass as a
    // number.
    if (!*p) return false;
    for (; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// Holds the growing problem list while the passes run. The passes return nothing; a caller learns
// the outcome from problems, where an empty list means no rule was found broken.
class Checker {
public:
    std::vector<std::string> problems;

    void problem(const std::string& file, const std::string& where, const std::string& what) {
        problems.push_back(file + ": " + where + ": " + what);
    }

    // Finds the table by its game-side name and parses it into the caller's document, which owns
    // the elements from then on. True guarantees a root element, so callers use RootElement()
    // without testing it again.
    bool parse(const TableFiles& files, const std::string& name, tinyxml2::XMLDocument& document) {
        auto found = files.find(name);
        if (found == files.end()) {
            problem(name, "file", "missing");
            return false;
        }
        // Text holding just a declaration or a comment can parse without error yet have no root
        // element, hence the second test.
        if (document.Parse(found->second.c_str(), found->second.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
            problem(name, "file", std::string("does not parse: ") + document.ErrorStr());
            return false;
        }
        return true;
    }

    // Attribute names the file binds, values decimal integers (names excepted).
    void attributes(const std::string& file, const std::string& where, const XMLElement* e, const std::set<std::string>& allowed) {
        for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            // An unknown attribute gets this one report; its value is not examined as well.
            if (!allowed.count(a->Name())) problem(file, where, std::string("attribute \"") + a->Name() + "\" is not read here");
            else if (std::strcmp(a->Name(), "name") != 0 && !isInteger(a->Value()))
                problem(file, where, std::string("\"") + a->Name() + "\" is no decimal integer: " + a->Value());
        }
    }

    // Runs the layout rules for one item table and fills found for the later passes. If the table
    // cannot be parsed, found stays empty and the file problem stands alone, without a "missing"
    // line per item.
    void items(const TableFiles& files, const Kind& kind, std::map<int, const XMLElement*>& found,
               tinyxml2::XMLDocument& document) {
        if (!parse(files, kind.file, document)) return;
        for (const XMLElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
            // An element without a usable id becomes item -1. That value is in no id list, so the
            // last loop of this method reports it too.
            int id = e->IntAttribute("id", -1);
            std::string where = "item " + std::to_string(id);
            // The test is on attribute order, so an element that carries a correct id behind
            // another attribute is still reported.
            if (!e->FirstAttribute() || std::strcmp(e->FirstAttribute()->Name(), "id") != 0)
                problem(kind.file, where, "\"id\" must come first");
            if (found.count(id)) problem(kind.file, where, "given twice (only the first is read)");
            // emplace keeps the element already stored, so the later passes judge the first of two
            // duplicates. The second still has its attributes and rows checked here.
            found.emplace(id, e);
            attributes(kind.file, where, e, kind.itemWide);
            // Rows are named by their position, not by their own lv. With lv values 1, 2, 4 the
            // third row is reported as "level 3", because 3 was expected there.
            int expected = 1;
            for (const XMLElement* row = e->FirstChildElement(); row; row = row->NextSiblingElement(), ++expected) {
                std::string rowWhere = where + " level " + std::to_string(expected);
                if (row->IntAttribute("lv", -1) != expected) problem(kind.file, rowWhere, "levels must run 1, 2, 3 ... in order");
                attributes(kind.file, rowWhere, row, kind.perLevel);
            }
        }
        // Goes through the wanted ids rather than the found ones, as an absent item can be noticed
        // only from this side. The loop further down covers the opposite case, an item nobody
        // asked for.
        for (size_t k = 0; k < kind.ids.size(); ++k) {
            auto item = found.find(kind.ids[k]);
            if (item == found.end()) {
                problem(kind.file, "item " + std::to_string(kind.ids[k]), "missing");
                continue;
            }
            int levels = 0;
            for (const XMLElement* row = item->second->FirstChildElement(); row; row = row->NextSiblingElement()) ++levels;
            // An empty levels list means zero rows are wanted, so even one child element under a
            // skill is a problem: "1 levels, wants 0".
            int wanted = kind.levels.empty() ? 0 : kind.levels[k];
            if (levels != wanted)
                problem(kind.file, "item " + std::to_string(kind.ids[k]),
                        std::to_string(levels) + " levels, wants " + std::to_string(wanted));
        }
        for (const auto& [id, e] : found)
            if (std::find(kind.ids.begin(), kind.ids.end(), id) == kind.ids.end())
                problem(kind.file, "item " + std::to_string(id), "is no id the game asks for");
    }

    // Equipment: values rise with the level (or fall for recharge and interval) and end on the
    // top values; upgrade prices grow; buying terms match the shop's.
    void equipment(const std::string& file, const std::map<int, const XMLElement*>& found) {
        // One pass serves characters, weapons and shields, since the two lookup maps decide by id
        // which price and which value names apply.
        for (const auto& [id, item] : found) {
            std::string where = "item " + std::to_string(id);
            auto buying = kBuying.find(id);
            // The -1 fallback makes an absent price or p_type differ from the shop's terms, even
            // for items whose terms are 0, 0.
            if (buying != kBuying.end() &&
                (item->IntAttribute("price", -1) != buying->second.first || item->IntAttribute("p_type", -1) != buying->second.second))
                problem(file, where, "buying price differs from the shop's " + std::to_string(buying->second.first));
            auto tops = kTopValues.find(id);
            // Without known last-level values there is no list of value names to follow, so the
            // rows are left alone.
            if (tops == kTopValues.end()) continue;
            // Restarted for each item, so the first level of one item is not compared with the
            // last level of the item before it.
            std::map<std::string, int> previous;
            int previousCon = 0;
            const XMLElement* last = nullptr;
            for (const XMLElement* row = item->FirstChildElement(); row; row = row->NextSiblingElement()) {
                int lv = row->IntAttribute("lv");
                std::string rowWhere = where + " level " + std::to_string(lv);
                for (const auto& [key, top] : tops->second) {
                    (void)top;
                    int value = row->IntAttribute(key.c_str(), -1);
                    // Equal neighbours are fine; only a step in the wrong direction counts. For a
                    // falling value such as reco, 4050 after 4100 passes and 4150 after 4100 is
                    // reported.
                    if (!row->Attribute(key.c_str())) problem(file, rowWhere, "\"" + key + "\" missing");
                    else if (previous.count(key) && (kFalling.count(key) ? value > previous[key] : value < previous[key]))
                        problem(file, rowWhere, "\"" + key + "\" goes the wrong way");
                    previous[key] = value;
                }
                int con = row->IntAttribute("con", 0);
                // Level 1 is exempt, as its con is not compared. previousCon starts at 0, so level
                // 2 needs a con above 0, and the growth is strict: 100 at level 2 and again 100 at
                // level 3 is a problem.
                if (lv >= 2 && con <= previousCon) problem(file, rowWhere, "upgrade price must grow with the level");
                if (lv >= 2) previousCon = con;
                int type = row->IntAttribute("type", -1);
                if (type != 0 && type != 1) problem(file, rowWhere, "\"type\" must be 0 (gold) or 1 (diamonds)");
                last = row;
            }
            // An item without rows has already been reported by items() for its level count.
            if (!last) continue;
            // The last value must match exactly, not just reach the mark. Weapon 10001 has to end
            // on att 365, so 366 is wrong too. Rebalancing an item therefore means changing
            // kTopValues along with the table.
            for (const auto& [key, top] : tops->second)
                if (last->IntAttribute(key.c_str(), -1) != top)
                    problem(file, where, "last level's \"" + key + "\" must be " + std::to_string(top));
        }
    }

    void skills(const std::map<int, const XMLElement*>& skills, const std::map<int, const XMLElement*>& weapons,
                const std::map<int, const XMLElement*>& monsters) {
        // First judges each skill by itself. An absent effect reads as 0 and falls outside 1..6;
        // an absent param reads as 0 and fails for the effects that need one.
        for (const auto& [id, e] : skills) {
            int effect = e->IntAttribute("effect"), cond = e->IntAttribute("cond");
            std::string where = "skill " + std::to_string(id);
            if (effect < 1 || effect > 6) problem("xml/skill.xml", where, "effect must be 1..6");
            if ((effect == 4 || effect == 5) && cond != 2) problem("xml/skill.xml", where, "a walking skill needs cond 2 to fire");
            if ((effect == 1 || effect == 2 || effect == 5) && e->IntAttribute("param") <= 0)
                problem("xml/skill.xml", where, "needs a positive param");
        }
        // Checks coverage: each effect from 1 to 6 must be used by at least one skill, otherwise
        // that effect is reported.
        std::set<int> effects;
        for (const auto& [id, e] : skills) effects.insert(e->IntAttribute("effect"));
        for (int effect = 1; effect <= 6; ++effect)
            if (!effects.count(effect)) problem("xml/skill.xml", "effects", "no skill with effect " + std::to_string(effect));
        // Gives -1 for a skill id that is not in the table. This lies below both effect ranges
        // tested further on, so a reference to an unknown skill is caught by the same tests as one
        // of the wrong sort.
        auto effectOf = [&](int id) {
            auto s = skills.find(id);
            return s == skills.end() ? -1 : s->second->IntAttribute("effect");
        };
        for (const auto& [id, e] : weapons)
            for (const char* slot : {"skill_1", "skill_2", "skill_3"}) {
                // A slot that is absent or 0 counts as empty and is not looked up.
                int skill = e->IntAttribute(slot, 0);
                if (skill > 0 && (effectOf(skill) < 1 || effectOf(skill) > 3))
                    problem("xml/weapon.xml", "item " + std::to_string(id), std::string(slot) + " is no weapon skill (effects 1..3)");
            }
        for (const auto& [id, e] : monsters)
            for (const XMLElement* row = e->FirstChildElement(); row; row = row->NextSiblingElement()) {
                // Skills sit on the level rows here, so a monster may use a different one at each
                // level. The range is split with the weapons: effects 1..3 for weapons, 4 and up
                // for monsters.
                int skill = row->IntAttribute("skill", 0);
                if (skill > 0 && effectOf(skill) < 4)
                    problem("xml/monster.xml", "item " + std::to_string(id) + " level " + row->Attribute("lv"),
                            "skill is no monster skill (effects 4..6)");
            }
    }

    void monsters(const std::map<int, const XMLElement*>& found) {
        for (const auto& [id, e] : found) {
            std::string where = "item " + std::to_string(id);
            // type, speed and cd read as 0 when absent, and 0 fails each of their tests, so no
            // separate "missing" check is needed.
            int type = e->IntAttribute("type");
            // The set without an attack animation wins, then the projectile set, then the default.
            // 91004 must be 3, 90002 must be 2 and 90001 must be 1.
            int wanted = kNoAttackAnimation.count(id) ? 3 : kProjectileKinds.count(id) ? 2 : 1;
            if (type != wanted) problem("xml/monster.xml", where, "type must be " + std::to_string(wanted) + " for this kind");
            if (e->IntAttribute("speed") <= 0) problem("xml/monster.xml", where, "speed must be positive");
            if (e->IntAttribute("cd") <= 0) problem("xml/monster.xml", where, "cd must be positive");
            if (e->IntAttribute("max") < e->IntAttribute("min")) problem("xml/monster.xml", where, "max below min");
            // Tracks the four values from level to level. Staying equal is allowed, a drop is not.
            std::map<std::string, int> previous;
            for (const XMLElement* row = e->FirstChildElement(); row; row = row->NextSiblingElement())
                for (const char* key : {"att", "life", "drop", "def"}) {
                    int value = row->IntAttribute(key, -1);
                    std::string rowWhere = where + " level " + row->Attribute("lv");
                    // def may be 0, the other three must be at least 1. The -1 used for an absent
                    // value is below both limits, so it is reported as too small.
                    if (value < (std::strcmp(key, "def") == 0 ? 0 : 1)) problem("xml/monster.xml", rowWhere, std::string("\"") + key + "\" too small");
                    if (previous.count(key) && value < previous[key])
                        problem("xml/monster.xml", rowWhere, std::string("\"") + key + "\" falls with the level");
                    previous[key] = value;
                }
        }
    }

    // How many monsters and specials the spawner makes of a group.
    static std::pair<int, int> placed(int quan, int elite, int fast) {
        // Replays the spawner's counting for one group; the two kinds of specials share one count.
        // With no specials the interval is 1, which avoids a division by zero.
        int specials = elite + fast, made = 0, special = 0;
        int interval = specials ? std::max(1, quan / specials) : 1;
        for (int i = 1; i <= quan; ++i) {
            ++made;
            // A special comes at the slot before each multiple of the interval. For quan 10 with 2
            // specials the interval is 5, so the slots are 4 and 9, giving 10 monsters and 2
            // specials.
            if (specials && special < specials && i % interval == interval - 1) {
                // A special takes the next slot along with its own, and that slot is not tested
                // against quan. For quan 3 with 2 specials the interval is 1: slots 1 and 3
                // trigger, the second runs past the end, and 4 monsters are made.
                ++i;
                ++made;
                ++special;
            }
        }
        return {made, special};
    }

    // Walks floors, waves and groups in file order and counts its own expected numbers. Group ids
    // are tested against the set passed in, not against the monster table, so a monster missing
    // there does not cause a line for each group using it.
    void gates(const TableFiles& files, const std::set<int>& monsterIds) {
        tinyxml2::XMLDocument document;
        if (!parse(files, "xml/gate.xml", document)) return;
        const char* file = "xml/gate.xml";
        int expectedFloor = 1;
        for (const XMLElement* g = document.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement(), ++expectedFloor) {
            int id = g->IntAttribute("id", -1);
            std::string where = "floor " + std::to_string(id);
            // Floor 7 must have id 9007. After a skipped or swapped floor the count goes on by
            // position, so the floors behind it can be reported as well.
            if (id != 9000 + expectedFloor) problem(file, where, "floors must run 9001, 9002 ... in order");
            attributes(file, where, g, {"id", "wave"});
            int waveCount = g->IntAttribute("wave", 0), elements = 0, lastAppear = -1;
            if (waveCount < 1 || waveCount > 4) problem(file, where, "\"wave\" must be 1..4");
            for (const XMLElement* w = g->FirstChildElement(); w; w = w->NextSiblingElement()) {
                ++elements;
                std::string waveWhere = where + " wave " + std::to_string(elements);
                attributes(file, waveWhere, w, {"no", "appear", "contin"});
                if (!w->FirstAttribute() || std::strcmp(w->FirstAttribute()->Name(), "no") != 0)
                    problem(file, waveWhere, "\"no\" must come first");
                if (w->IntAttribute("no") != elements) problem(file, waveWhere, "waves must be numbered 1, 2, 3, 4 in order");
                int appear = w->IntAttribute("appear", -1), contin = w->IntAttribute("contin", 0);
                // Waves may share the same appear value; only going back is a problem.
                if (appear < lastAppear) problem(file, waveWhere, "appears before the wave ahead of it");
                lastAppear = appear;
                if (contin <= 0) problem(file, waveWhere, "contin must be positive");
                if (!w->FirstChildElement()) problem(file, waveWhere, "has no monsters");
                for (const XMLElement* m = w->FirstChildElement(); m; m = m->NextSiblingElement()) {
                    int mid = m->IntAttribute("mid"), quan = m->IntAttribute("quan", 0);
                    int elite = m->IntAttribute("paramA", 0), fast = m->IntAttribute("paramB", 0);
                    std::string groupWhere = waveWhere + " group " + std::to_string(mid);
                    attributes(file, groupWhere, m, {"mid", "quan", "lv", "paramA", "paramB"});
                    if (!m->FirstAttribute() || std::strcmp(m->FirstAttribute()->Name(), "mid") != 0)
                        problem(file, groupWhere, "\"mid\" must come first");
                    if (!monsterIds.count(mid)) problem(file, groupWhere, "no such monster");
                    if (quan < 1) problem(file, groupWhere, "quan must be at least 1");
                    // Ties monster level to floor position: groups on floor 12 must have lv 12.
                    // This is why the 99 floors go with 99 level rows per monster.
                    if (m->IntAttribute("lv") != expectedFloor) problem(file, groupWhere, "lv must be the floor number");
                    if (elite < 0 || fast < 0 || elite + fast > quan) {
                        problem(file, groupWhere, "paramA + paramB must stay within quan");
                        // placed() assumes non-negative specials that fit into quan, so the
                        // remaining group checks are skipped for such numbers.
                        continue;
                    }
                    auto [made, specials] = placed(quan, elite, fast);
                    // In effect a group passes when its specials are at most half of quan. 6 with
                    // 3 works, interval 2 giving 6 and 3; 5 with 3 would yield 6 monsters and is
                    // reported.
                    if (made != quan || specials != elite + fast)
                        problem(file, groupWhere, "the spawner would make " + std::to_string(made) + " monsters with " +
                                                      std::to_string(specials) + " specials of it");
                    bool spread = mid >= 91002 && w->IntAttribute("no") == 4;
                    // There are quan - 1 gaps of 2000 between quan monsters, so 3 of them in wave
                    // 4 need a contin of at least 4000. A single one needs no extra time.
                    if (spread && contin < 2000 * (quan - 1))
                        problem(file, groupWhere, "contin too short for bosses 2 s apart");
                }
            }
            // "wave" is a stored count, so adding or removing a wave element means updating it
            // too.
            if (elements != waveCount) problem(file, where, "\"wave\" differs from the number of wave elements");
        }
        // expectedFloor has moved one past the last floor when the loop ends, hence the minus 1.
        if (expectedFloor - 1 != 99) problem(file, "floors", std::to_string(expectedFloor - 1) + " floors, wants 99");
    }

    void texts(const TableFiles& files) {
        auto found = files.find("xml/txt-ch.xml");
        if (found == files.end()) {
            problem("xml/txt-ch.xml", "file", "missing");
            return;
        }
        // The text table is a property list and not an item table, so it goes through the engine's
        // plist parser instead of parse().
        engine::PlistValue table = engine::plist::parse(found->second);
        if (!table.isDictionary()) {
            problem("xml/txt-ch.xml", "file", "is no property list dictionary");
            return;
        }
        // A key counts as present only if its value is a string; a number or a nested dictionary
        // under that key is reported as missing.
        for (const std::string& key : requiredTextKeys())
            if (!table[key].isString()) problem("xml/txt-ch.xml", key, "missing");
        std::set<std::string> names;
        for (int id = 1; id <= 100; ++id) {
            std::string name = table["szKeyRobot" + std::to_string(id)].asString();
            // Absent keys were reported just above. Skipping empty names also keeps several of
            // them from being reported as duplicates of each other.
            if (name.empty()) continue;
            // insert refuses a name already in the set, so the report falls on the later key and
            // the first holder stays unmentioned.
            if (!names.insert(name).second) problem("xml/txt-ch.xml", "szKeyRobot" + std::to_string(id), "name used twice: " + name);
        }
    }
};

// Opens in binary mode so that no line-end conversion alters the scrambled bytes. ok tells whether
// the file could be opened; if not, the returned string is empty.
std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Keys are compared exactly, so their spelling must match the text table, odd forms such as
// "szValueToolInfomation" included.
std::vector<std::string> requiredTextKeys() {
    std::vector<std::string> keys = {
        "szCharacter", "szCharacterValue", "szKeyGiftInfo", "szKeyRobot", "szShield", "szShieldValue",
        "szValueBulletLeft", "szValueBulletRight", "szValueBuy", "szValueChInfoLevel", "szValueChInfoPassCnt",
        "szValueEndless", "szValueExit", "szValueFirstSearchHint", "szValueLevel", "szValueMine", "szValueMsgGift", "szValueNoMessage",
        "szValueMsgRequest", "szValuePause", "szValueSearch", "szValueShop", "szValueShopItem0", "szValueShopItem1",
        "szValueShopItem2", "szValueShopItem3", "szValueTool", "szValueToolInfomation", "szValueUpdate",
        "szValueUpdateInfo", "szValueUpdateInfoBullet", "szValueUpdateInfoGold", "szValueUpdateInfoManual",
        "szWeapon", "szWeaponValue"};
    // Both bounds are included: family("szWeapon", 0, 6) adds szWeapon0 to szWeapon6, one for each
    // of the seven weapon ids. The plain key without a number is required as well and stands in
    // the fixed list above.
    auto family = [&](const std::string& key, int first, int last) {
        for (int n = first; n <= last; ++n) keys.push_back(key + std::to_string(n));
    };
    // This range starts at 1, unlike the others, and has to agree with the 1..100 loop in texts()
    // that looks for repeated names.
    family("szKeyRobot", 1, 100);
    family("szCharacter", 0, 4);
    family("szCharacterValue", 0, 3);
    family("szWeapon", 0, 6);
    family("szWeaponValue", 0, 3);
    family("szShield", 0, 3);
    family("szShieldValue", 0, 1);
    family("szValueTool", 0, 3);
    family("szValueToolInfomation", 0, 3);
    family("szKeyGiftInfo", 0, 10);
    family("szValueChInfoLevel", 0, 1);
    family("szValueChInfoPassCnt", 0, 1);
    return keys;
}

std::vector<std::string> checkTables(const TableFiles& plainFiles) {
    Checker c;
    std::vector<Kind> all = kinds();
    std::vector<std::map<int, const XMLElement*>> found(all.size());
    // Created at full size and not grown afterwards, so the element pointers in found stay valid
    // until the function returns.
    std::vector<tinyxml2::XMLDocument> documents(all.size());
    // Must finish for all tables before the content passes start, as skills() needs the skill,
    // weapon and monster maps together.
    for (size_t k = 0; k < all.size(); ++k) c.items(plainFiles, all[k], found[k], documents[k]);
    c.equipment("xml/person.xml", found[0]);
    c.equipment("xml/weapon.xml", found[1]);
    c.equipment("xml/shield.xml", found[2]);
    c.skills(found[3], found[1], found[4]);
    c.monsters(found[4]);
    c.gates(plainFiles, std::set<int>(kMonsterIds.begin(), kMonsterIds.end()));
    c.texts(plainFiles);
    return c.problems;
}

// Stops at the first file that cannot be read, with its path in error; tables read before it
// remain in out.
bool readBuiltTables(const std::string& xmlFolder, TableFiles& out, std::string& error) {
    for (const char* name : {"person", "weapon", "shield", "skill", "monster", "gate", "txt-ch"}) {
        // Two names are in play: the key "xml/weapon.xml" is what the checks and isScrambled
        // expect, while the disk path is the given folder plus "/weapon.xml".
        std::string file = std::string("xml/") + name + ".xml";
        bool ok = false;
        std::string bytes = readFile(xmlFolder + "/" + name + ".xml", ok);
        if (!ok) {
            error = xmlFolder + "/" + name + ".xml: cannot read";
            return false;
        }
        // The bytes are changed in place before they are stored, because checkTables parses plain
        // text. The text table is not scrambled and skips this step.
        if (isScrambled(file)) applyXMLCodeWord(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
        out[file] = std::move(bytes);
    }
    return true;
}

}  // namespace tables
