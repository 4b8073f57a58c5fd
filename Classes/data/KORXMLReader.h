#pragma once
// Reads one record at a time from the scrambled data tables. Each table is read, unscrambled and
// parsed on its first request and kept until destoryInstance (the files do not change while the
// game runs); every request still builds a new record that the caller owns. Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/KORChapterData.h"
#include "data/KORCharacterData.h"
#include "data/KOREnemyData.h"
#include "data/KORSheildData.h"
#include "data/KORSkillData.h"
#include "data/KORWeaponData.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class KORXMLReader {
public:
    static KORXMLReader* getInstance();
    static void destoryInstance();

    // Short ids (the 1-based item number) or the full ids of the files; null when absent.
    std::unique_ptr<KORCharacterData> getCharacterData(int id, int level);
    std::unique_ptr<KORWeaponData> getWeaponData(int id, int level);
    std::unique_ptr<KORSheildData> getSheildData(int id, int level);
    std::unique_ptr<KORSkillData> getSkillData(int id, int level);
    std::unique_ptr<KOREnemyData> getEnemyData(int id, int level);
    std::unique_ptr<KORChapterData> getChapterData(int id);

    static void xmlDecode(uint8_t* buffer, size_t length);
    // First child element whose attribute of that name exists and equals the value exactly.
    static const tinyxml2::XMLElement* findNodeByName(const tinyxml2::XMLElement* parent,
                                                      const char* attributeName, const char* value);
    // Item-wide attributes first, then those of the first level element with that level.
    static bool loadData(KORCommonData& record, const tinyxml2::XMLElement* root, int fullId, int level);
    static bool loadChapterData(KORChapterData& record, const tinyxml2::XMLElement* root, int fullId);

private:
    KORXMLReader() = default;
    ~KORXMLReader();

    template <class Record>
    std::unique_ptr<Record> readRecord(const char* fileName, int fullId, int level);
    static bool readTable(const char* fileName, tinyxml2::XMLDocument& document);
    // The table's root element, parsed on first use; null (and not kept) when it cannot be read.
    const tinyxml2::XMLElement* tableRoot(const char* fileName);

    std::map<std::string, std::unique_ptr<tinyxml2::XMLDocument>, std::less<>> m_tables;

    static KORXMLReader* s_instance;
};
