// Any bytes as every data table at once: unscrambling and parsing must stay inside the buffer, and
// every lookup the reader offers must either find a record or return null, never crash.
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
constexpr int kMaxLookedUpItems = 4;

std::string g_tablePath;

struct Lookup {
    int id;
    int level;
};

// The ids and levels the table itself holds, so mutated ids are still found; then short ids.
std::vector<Lookup> lookupsFor(const std::vector<uint8_t>& plain) {
    std::vector<Lookup> lookups = {{1, 1}, {7, 0}, {5, 1}, {21, 1}};
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(reinterpret_cast<const char*>(plain.data()), plain.size()) != tinyxml2::XML_SUCCESS)
        return lookups;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    int taken = 0;
    for (const tinyxml2::XMLElement* item = root ? root->FirstChildElement() : nullptr;
         item && taken < kMaxLookedUpItems; item = item->NextSiblingElement(), ++taken) {
        const tinyxml2::XMLElement* row = item->FirstChildElement();
        lookups.push_back({item->IntAttribute("id"), row ? row->IntAttribute("lv") : 0});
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte says whether the rest is the file as shipped (scrambled) or its plain text;
    // plain text lets the fuzzer's string comparisons guide it into the attribute names.
    const bool plainInput = data[0] & 1;
    std::vector<uint8_t> file(data + 1, data + size);
    std::vector<uint8_t> plain = file;
    if (plainInput) KORXMLReader::xmlDecode(file.data(), file.size());
    else KORXMLReader::xmlDecode(plain.data(), plain.size());

    FILE* out = fopen(g_tablePath.c_str(), "wb");
    if (!out) abort();
    if (!file.empty() && fwrite(file.data(), 1, file.size(), out) != file.size()) abort();
    if (fclose(out) != 0) abort();

    KORXMLReader* reader = KORXMLReader::getInstance();
    for (const Lookup& lookup : lookupsFor(plain)) {
        dump(reader->getCharacterData(lookup.id, lookup.level));
        dump(reader->getWeaponData(lookup.id, lookup.level));
        dump(reader->getSheildData(lookup.id, lookup.level));
        dump(reader->getSkillData(lookup.id, lookup.level));
        dump(reader->getEnemyData(lookup.id, lookup.level));
        std::unique_ptr<KORChapterData> floor = reader->getChapterData(lookup.id);
        if (!floor) continue;
        floor->getTestInfo();
        if (floor->getWaveCount() < 0 || floor->getWaveCount() > KORChapterData::kMaxWaves) __builtin_trap();
        for (int wave = -1; wave <= KORChapterData::kMaxWaves; ++wave) floor->getWave(wave);
    }
    KORXMLReader::destoryInstance();
    return 0;
}
