#pragma once
// The text table: every text the game shows, looked up by key ("sz..."), and by key plus a
// number for numbered families ("szKeyRobot17"). Main thread only.
#include <string>

#include "engine/platform/Plist.h"

class ZDDictionary {
public:
    static constexpr const char* kTextTable = "xml/txt-ch.xml";

    // The first call loads the table.
    static ZDDictionary* getInstance();
    static void destroyInstance();

    // The text under `key`; empty when the key is missing or holds no string.
    std::string request(const std::string& key) const;
    // The text under `key` followed by the decimal digits of `number` (a minus sign included).
    std::string request(const std::string& key, int number) const;

private:
    ZDDictionary();

    engine::PlistValue m_table;
};
