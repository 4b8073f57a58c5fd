/*
 * Maps the XML attributes of a character to setters and logs the finished record. Attributes
 * shared with other purchasable items are handled by the base class, the rest by the table here.
 */
#include "data/KORCharacterData.h"

#include "engine/platform/Log.h"

// A Text row gives a null integer setter first, because the members of the binding are filled by
// position.
const std::array<KORDataItem<KORCharacterData>, 5> KORCharacterData::s_bindings = {{
    {"name", KORDataItem<KORCharacterData>::Text, nullptr, &KORCharacterData::setName},
    {"life", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setLife},
    {"harm", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setHarm},
    {"crit", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setCrit},
    {"profit", KORDataItem<KORCharacterData>::Integer, &KORCharacterData::setProfit},
}};

void KORCharacterData::selectItem(const tinyxml2::XMLAttribute* attribute) {
    // The shared fields get the attribute first, so a name listed in both tables would reach the
    // base class alone. An unknown name is ignored.
    if (!selectItemField(attribute)) applyDataItem(*this, s_bindings, attribute);
}

void KORCharacterData::getTestInfo() {
    engine::log::write("******CharacterData********");
    engine::log::write("%-7s: %d", "id", getId());
    engine::log::write("%-7s: %s", "name", m_sName.c_str());
    logPurchase();
    engine::log::write("%-7s: %d", "life", m_iLife);
    engine::log::write("%-7s: %d", "harm", m_iHarm);
    engine::log::write("%-7s: %d", "crit", m_iCrit);
    engine::log::write("%-7s: %d", "profit", m_iProfit);
    logUpgrade();
    engine::log::write("------CharacterData--------");
}
