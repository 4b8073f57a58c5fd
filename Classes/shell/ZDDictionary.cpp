/*
 * Loads the text table once, when the instance is first asked for, and answers lookups from
 * memory. Results are copies, so they stay valid after destroyInstance().
 */
#include "shell/ZDDictionary.h"

#include "engine/platform/Log.h"

namespace {
ZDDictionary* g_instance = nullptr;
}

ZDDictionary* ZDDictionary::getInstance() {
    if (!g_instance) g_instance = new ZDDictionary();
    return g_instance;
}

void ZDDictionary::destroyInstance() {
    // Deleting null does nothing, so a repeated call has no effect; the next getInstance() reads
    // the table again.
    delete g_instance;
    g_instance = nullptr;
}

ZDDictionary::ZDDictionary() : m_table(engine::plist::load(kTextTable)) {
    // A missing or broken table leaves every label empty; the game goes on.
    if (!m_table.isDictionary()) engine::log::write("ZDDictionary: no texts in \"%s\"", kTextTable);
}

std::string ZDDictionary::request(const std::string& key) const {
    const engine::PlistValue& value = m_table[key];
    return value.isString() ? value.asString() : std::string();
}

std::string ZDDictionary::request(const std::string& key, int number) const {
    return request(key + std::to_string(number));
}
