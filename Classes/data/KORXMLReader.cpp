/*
 * Turns an item id and a level into a filled record. A getter widens a short id to the one used in
 * the file, tableRoot supplies the parsed table from the cache or reads it, and loadData or
 * loadChapterData copies attributes into a new record. The caller gets null when the table cannot
 * be read or has no such id. The cache belongs to the single instance, so destoryInstance drops
 * the parsed tables with it.
 */
#include "data/KORXMLReader.h"

#include <cstring>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "data/XMLCodeWord.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

// Ids above 10 count as full ids already: 3 becomes 12003, and 12003 stays as it is.
int characterId(int id) { return id <= 10 ? 12000 + id : id; }
int weaponId(int id) { return id <= 10 ? 10000 + id : id; }
int sheildId(int id) { return id <= 10 ? 11000 + id : id; }
// Weapon skills are 1001..1006, monster skills 1101..1104.
int skillId(int id) {
    // The short ids run through both groups without a gap: 6 gives 1006, and 7 gives 1094 + 7 =
    // 1101.
    if (id <= 6) return 1000 + id;
    if (id <= 10) return 1094 + id;
    return id;
}
// Monsters 90001..90004, bosses 91001..91016.
int enemyId(int id) {
    // Joined in the same way: 4 gives 90004, 5 gives 90996 + 5 = 91001, and 20 gives 91016.
    if (id <= 4) return 90000 + id;
    if (id <= 20) return 90996 + id;
    return id;
}
// The short range is wider here: 12 becomes 9012, and 9001 or more passes unchanged.
int chapterId(int id) { return id <= 9000 ? 9000 + id : id; }

void applyAttributes(KORCommonData& record, const tinyxml2::XMLElement* element) {
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) record.selectItem(a);
}

// The depth tells the record which level of nesting an attribute comes from: 0 for the gate, 1 for
// a wave, 2 for a group inside it.
void applyChapterAttributes(KORChapterData& record, const tinyxml2::XMLElement* element, int depth) {
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) record.selectItem(a, depth);
}

}  // namespace

KORXMLReader* KORXMLReader::s_instance = nullptr;

KORXMLReader* KORXMLReader::getInstance() {
    if (!s_instance) s_instance = new KORXMLReader();
    return s_instance;
}

void KORXMLReader::destoryInstance() {
    // Deleting null does nothing, so this may run before any getInstance. Clearing the pointer
    // lets the next getInstance start again with an empty cache.
    delete s_instance;
    s_instance = nullptr;
}

// Defined here because deleting the cached documents needs the complete XMLDocument type, which
// the header only declares.
KORXMLReader::~KORXMLReader() = default;

void KORXMLReader::xmlDecode(uint8_t* buffer, size_t length) {
    if (buffer) applyXMLCodeWord(buffer, length);
}

const tinyxml2::XMLElement* KORXMLReader::findNodeByName(const tinyxml2::XMLElement* parent,
                                                         const char* attributeName, const char* value) {
    if (!parent) return nullptr;
    for (const tinyxml2::XMLElement* child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        // Attribute gives null when the element lacks that name, and strcmp must not receive null.
        const char* found = child->Attribute(attributeName);
        if (found && std::strcmp(found, value) == 0) return child;
    }
    return nullptr;
}

bool KORXMLReader::readTable(const char* fileName, tinyxml2::XMLDocument& document) {
    std::vector<uint8_t> bytes;
    if (!engine::Files::instance().readBytes(fileName, bytes)) return false;
    // Works in place, so it must run exactly once per read: a second pass would scramble the text
    // again.
    xmlDecode(bytes.data(), bytes.size());
    // The length is passed because the bytes carry no terminating zero. The document keeps its own
    // copy of the text, so the vector may go at return.
    if (document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        engine::log::write("KORXMLReader: \"%s\" does not parse: %s", fileName, document.ErrorStr());
        return false;
    }
    return true;
}

bool KORXMLReader::loadData(KORCommonData& record, const tinyxml2::XMLElement* root, int fullId, int level) {
    // Ids are compared as text, so a value written with leading zeros in the file would not match.
    const tinyxml2::XMLElement* item = findNodeByName(root, "id", std::to_string(fullId).c_str());
    if (!item) return false;
    applyAttributes(record, item);
    // Values of the level element replace the item-wide ones of the same name.
    if (const tinyxml2::XMLElement* row = findNodeByName(item, "lv", std::to_string(level).c_str()))
        applyAttributes(record, row);
    // A missing level row is no failure: the record then keeps the item-wide values alone.
    return true;
}

bool KORXMLReader::loadChapterData(KORChapterData& record, const tinyxml2::XMLElement* root, int fullId) {
    const tinyxml2::XMLElement* gate = findNodeByName(root, "id", std::to_string(fullId).c_str());
    if (!gate) return false;
    applyChapterAttributes(record, gate, 0);
    // Attributes arrive in document order, so the groups of a wave reach the record after that
    // wave and before the next one.
    for (const tinyxml2::XMLElement* wave = gate->FirstChildElement(); wave; wave = wave->NextSiblingElement()) {
        applyChapterAttributes(record, wave, 1);
        for (const tinyxml2::XMLElement* group = wave->FirstChildElement(); group;
             group = group->NextSiblingElement())
            applyChapterAttributes(record, group, 2);
    }
    return true;
}

const tinyxml2::XMLElement* KORXMLReader::tableRoot(const char* fileName) {
    auto found = m_tables.find(fileName);
    if (found == m_tables.end()) {
        auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
        // Nothing is stored on failure, so the next request tries the file again.
        if (!readTable(fileName, *document)) return nullptr;
        found = m_tables.emplace(fileName, std::move(document)).first;
    }
    // The pointer belongs to the cached document and stays valid until destoryInstance. It is null
    // for a table without any element, which the getters treat like an unreadable one.
    return found->second->FirstChildElement();
}

template <class Record>
std::unique_ptr<Record> KORXMLReader::readRecord(const char* fileName, int fullId, int level) {
    const tinyxml2::XMLElement* root = tableRoot(fileName);
    if (!root) return nullptr;
    auto record = std::make_unique<Record>();
    if (!loadData(*record, root, fullId, level)) return nullptr;
    return record;
}

std::unique_ptr<KORCharacterData> KORXMLReader::getCharacterData(int id, int level) {
    return readRecord<KORCharacterData>("xml/person.xml", characterId(id), level);
}

std::unique_ptr<KORWeaponData> KORXMLReader::getWeaponData(int id, int level) {
    return readRecord<KORWeaponData>("xml/weapon.xml", weaponId(id), level);
}

std::unique_ptr<KORSheildData> KORXMLReader::getSheildData(int id, int level) {
    return readRecord<KORSheildData>("xml/shield.xml", sheildId(id), level);
}

std::unique_ptr<KORSkillData> KORXMLReader::getSkillData(int id, int level) {
    return readRecord<KORSkillData>("xml/skill.xml", skillId(id), level);
}

std::unique_ptr<KOREnemyData> KORXMLReader::getEnemyData(int id, int level) {
    return readRecord<KOREnemyData>("xml/monster.xml", enemyId(id), level);
}

std::unique_ptr<KORChapterData> KORXMLReader::getChapterData(int id) {
    const tinyxml2::XMLElement* root = tableRoot("xml/gate.xml");
    if (!root) return nullptr;
    auto record = std::make_unique<KORChapterData>();
    if (!loadChapterData(*record, root, chapterId(id))) return nullptr;
    return record;
}
