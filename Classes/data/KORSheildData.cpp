/*
 * Maps the XML attributes of a shield fighter to setters and logs the finished record, with the
 * base class handling the shared fields.
 */
#include "data/KORSheildData.h"

#include "engine/platform/Log.h"

const std::array<KORDataItem<KORSheildData>, 3> KORSheildData::s_bindings = {{
    {"name", KORDataItem<KORSheildData>::Text, nullptr, &KORSheildData::setName},
    {"shie", KORDataItem<KORSheildData>::Integer, &KORSheildData::setShie},
    {"reco", KORDataItem<KORSheildData>::Integer, &KORSheildData::setReco},
}};

void KORSheildData::selectItem(const tinyxml2::XMLAttribute* attribute) {
    // The table here is tried when the base class does not know the name, as with "name", "shie"
    // and "reco".
    if (!selectItemField(attribute)) applyDataItem(*this, s_bindings, attribute);
}

void KORSheildData::getTestInfo() {
    engine::log::write("******SheildData********");
    engine::log::write("%-7s: %d", "id", getId());
    engine::log::write("%-7s: %s", "name", m_sName.c_str());
    logPurchase();
    engine::log::write("%-7s: %d", "shie", m_iShie);
    engine::log::write("%-7s: %d", "reco", m_iReco);
    logUpgrade();
    engine::log::write("------SheildData--------");
}
