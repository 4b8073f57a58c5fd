// Any bytes as every data table at once: unscrambling and parsing must stay inside the buffer, and
// every record kind, built at any id and level, must either be found or not, never crash.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "FuzzFolder.h"
#include "data/KORXMLReader.h"
#include "data/XMLCodeWord.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kTables[] = {"person", "weapon", "shield", "skill", "monster", "gate"};
// Each table is parsed once per input, so looking up many ids is cheap.
constexpr int kMaxLookedUpItems = 8;
constexpr int kMaxLevelsPerItem = 2;
// Short ids on both sides of every range the reader maps (items 1..10, weapon skills 1..6 and
// monster skills 7..10, monsters 1..4 and bosses 5..20, floors up to 9000), and a level that
// no row holds.
constexpr int kShortIds[] = {-1, 0, 1, 4, 5, 6, 7, 10, 11, 20, 21, 9000, 9001};
constexpr int kAbsentLevel = 1000;

std::string g_tablePath;

struct Lookup {
    int id;
    int level;
};

// The ids the table itself holds, each at its first level rows and at a level no row holds, so
// mutated ids and levels are still found.
std::vector<Lookup> lookupsFor(const tinyxml2::XMLElement* root) {
    std::vector<Lookup> lookups;
    int taken = 0;
    for (const tinyxml2::XMLElement* item = root ? root->FirstChildElement() : nullptr;
         item && taken < kMaxLookedUpItems; item = item->NextSiblingElement(), ++taken) {
        const int id = item->IntAttribute("id");
        lookups.push_back({id, kAbsentLevel});
        int levels = 0;
        for (const tinyxml2::XMLElement* row = item->FirstChildElement(); row && levels < kMaxLevelsPerItem;
             row = row->NextSiblingElement(), ++levels)
            lookups.push_back({id, row->IntAttribute("lv")});
    }
    return lookups;
}

template <class Record>
void dump(const std::unique_ptr<Record>& record) {
    if (record) record->getTestInfo();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEcho(false);
    std::string folder = makeFuzzFolder();
    std::string xmlFolder = folder + "xml/";
    if (mkdir(xmlFolder.c_str(), 0700) != 0) abort();
    // All six tables are one file, so each input is written once.
    g_tablePath = folder + "table.bin";
    for (const char* name : kTables) {
        std::string link = xmlFolder + name + ".xml";
        if (symlink(g_tablePath.c_str(), link.c_str()) != 0) abort();
    }
    engine::Files::instance().setSearchPaths({folder});
    return 0;
}

// Every record kind built straight from the parsed document, at the ids and levels it holds.
template <class Record>
void buildFrom(const tinyxml2::XMLElement* root, const Lookup& lookup) {
    if (!root) return;
    Record record;
    if (KORXMLReader::loadData(record, root, lookup.id, lookup.level)) record.getTestInfo();
}

void checkFloor(KORChapterData& floor) {
    floor.getTestInfo();
    if (floor.getWaveCount() < 0 || floor.getWaveCount() > KORChapterData::kMaxWaves) __builtin_trap();
    for (int wave = -1; wave <= KORChapterData::kMaxWaves; ++wave) floor.getWave(wave);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte says whether the rest is the file as shipped (scrambled) or its plain text;
    // plain text lets the fuzzer's string comparisons guide it into the attribute names.
    const bool plainInput = data[0] & 1;
    // One input in eight (by its length) also goes through the files and the reader's short ids;
    // the rest build records from memory, many times faster.
    const bool throughFiles = size % 8 == 0;
    std::vector<uint8_t> file(data + 1, data + size);
    std::vector<uint8_t> plain = file;
    if (plainInput) KORXMLReader::xmlDecode(file.data(), file.size());
    else KORXMLReader::xmlDecode(plain.data(), plain.size());

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const bool parsed =
        document.Parse(reinterpret_cast<const char*>(plain.data()), plain.size()) == tinyxml2::XML_SUCCESS;
    const tinyxml2::XMLElement* root = parsed ? document.FirstChildElement() : nullptr;
    std::vector<Lookup> lookups = lookupsFor(root);
    for (const Lookup& lookup : lookups) {
        buildFrom<KORCharacterData>(root, lookup);
        buildFrom<KORWeaponData>(root, lookup);
        buildFrom<KORSheildData>(root, lookup);
        buildFrom<KORSkillData>(root, lookup);
        buildFrom<KOREnemyData>(root, lookup);
        KORChapterData floor;
        if (KORXMLReader::loadChapterData(floor, root, lookup.id)) checkFloor(floor);
    }
    if (!throughFiles) return 0;
    for (int id : kShortIds) {
        lookups.push_back({id, 1});
        lookups.push_back({id, kAbsentLevel});
    }

    FILE* out = fopen(g_tablePath.c_str(), "wb");
    if (!out) abort();
    if (!file.empty() && fwrite(file.data(), 1, file.size(), out) != file.size()) abort();
    if (fclose(out) != 0) abort();

    KORXMLReader* reader = KORXMLReader::getInstance();
    for (const Lookup& lookup : lookups) {
        dump(reader->getCharacterData(lookup.id, lookup.level));
        dump(reader->getWeaponData(lookup.id, lookup.level));
        dump(reader->getSheildData(lookup.id, lookup.level));
        dump(reader->getSkillData(lookup.id, lookup.level));
        dump(reader->getEnemyData(lookup.id, lookup.level));
        if (std::unique_ptr<KORChapterData> floor = reader->getChapterData(lookup.id)) checkFloor(*floor);
    }
    // The next input is a new file under the same names.
    KORXMLReader::destoryInstance();
    return 0;
}
