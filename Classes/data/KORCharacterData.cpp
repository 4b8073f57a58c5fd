#include "data/KORCharacterData.h"

#include "engine/platform/Log.h"

const std::array<KORDataItem<KORCharacterData>, 12> KORCharacterData::s_bindings = {{
    {"id", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setId},
    {"name", KORDataItem<KORCharacterData>::Text, nullptr, &KORCharacterData::setName},
    {"term", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setTerm},
    {"price", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setPrice},
    {"p_type", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setType},
    {"lv", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setLevel},
    {"life", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setLife},
    {"harm", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setHarm},
    {"crit", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setCrit},
    {"profit", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setProfit},
    {"con", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setConPrice},
    {"type", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setConType},
}};

void KORCharacterData::selectItem(const tinyxml2::XMLAttribute* attribute) { applyDataItem(*this, s_bindings, attribute); }

void KORCharacterData::getTestInfo() {
    engine::log::write("******CharacterData********");
    engine::log::write("%-7s: %d", "id", m_iId);
    engine::log::write("%-7s: %s", "name", m_sName.c_str());
    engine::log::write("%-7s: %d", "term", m_iTerm);
    engine::log::write("%-7s: %d", "price", m_iPrice);
    engine::log::write("%-7s: %d", "p_type", m_iType);
    engine::log::write("%-7s: %d", "lv", m_iLevel);
    engine::log::write("%-7s: %d", "life", m_iLife);
    engine::log::write("%-7s: %d", "harm", m_iHarm);
    engine::log::write("%-7s: %d", "crit", m_iCrit);
    engine::log::write("%-7s: %d", "profit", m_iProfit);
    engine::log::write("%-7s: %d", "con", m_iConPrice);
    engine::log::write("%-7s: %d", "type", m_iConType);
    engine::log::write("------CharacterData--------");
}
