#include "data/KORSheildData.h"

#include "engine/platform/Log.h"

const std::array<KORDataItem<KORSheildData>, 10> KORSheildData::s_bindings = {{
    {"id", KORDataItem<KORSheildData>::Integer, &KORSheildData::setId},
    {"name", KORDataItem<KORSheildData>::Text, nullptr, &KORSheildData::setName},
    {"term", KORDataItem<KORSheildData>::Integer, &KORSheildData::setTerm},
    {"price", KORDataItem<KORSheildData>::Integer, &KORSheildData::setPrice},
    {"p_type", KORDataItem<KORSheildData>::Integer, &KORSheildData::setType},
    {"lv", KORDataItem<KORSheildData>::Integer, &KORSheildData::setLevel},
    {"shie", KORDataItem<KORSheildData>::Integer, &KORSheildData::setShie},
    {"reco", KORDataItem<KORSheildData>::Integer, &KORSheildData::setReco},
    {"con", KORDataItem<KORSheildData>::Integer, &KORSheildData::setConPrice},
    {"type", KORDataItem<KORSheildData>::Integer, &KORSheildData::setConType},
}};

void KORSheildData::selectItem(const tinyxml2::XMLAttribute* attribute) { applyDataItem(*this, s_bindings, attribute); }

void KORSheildData::getTestInfo() {
    engine::log::write("******SheildData********");
    engine::log::write("%-7s: %d", "id", m_iId);
    engine::log::write("%-7s: %s", "name", m_sName.c_str());
    engine::log::write("%-7s: %d", "term", m_iTerm);
    engine::log::write("%-7s: %d", "price", m_iPrice);
    engine::log::write("%-7s: %d", "p_type", m_iType);
    engine::log::write("%-7s: %d", "lv", m_iLevel);
    engine::log::write("%-7s: %d", "shie", m_iShie);
    engine::log::write("%-7s: %d", "reco", m_iReco);
    engine::log::write("%-7s: %d", "con", m_iConPrice);
    engine::log::write("%-7s: %d", "type", m_iConType);
    engine::log::write("------SheildData--------");
}
