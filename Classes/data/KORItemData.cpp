/*
 * Reads and logs the fields that purchasable records have in common. Derived records offer an
 * attribute to selectItemField first and try their own table when it returns false.
 */
#include "data/KORItemData.h"

#include "engine/platform/Log.h"

// "p_type" sets the type of the purchase and plain "type" that of the upgrade cost, so the two
// must not be swapped.
const std::array<KORDataItem<KORItemData>, 7> KORItemData::s_itemBindings = {{
    {"id", KORDataItem<KORItemData>::Integer, &KORItemData::setId},
    {"term", KORDataItem<KORItemData>::Integer, &KORItemData::setTerm},
    {"price", KORDataItem<KORItemData>::Integer, &KORItemData::setPrice},
    {"p_type", KORDataItem<KORItemData>::Integer, &KORItemData::setType},
    {"lv", KORDataItem<KORItemData>::Integer, &KORItemData::setLevel},
    {"con", KORDataItem<KORItemData>::Integer, &KORItemData::setConPrice},
    {"type", KORDataItem<KORItemData>::Integer, &KORItemData::setConType},
}};

// True means the name was found, even if its value was no number and was stored as 0.
bool KORItemData::selectItemField(const tinyxml2::XMLAttribute* attribute) {
    return applyDataItem(*this, s_itemBindings, attribute);
}

void KORItemData::logPurchase() const {
    engine::log::write("%-7s: %d", "term", m_iTerm);
    engine::log::write("%-7s: %d", "price", m_iPrice);
    engine::log::write("%-7s: %d", "p_type", m_iType);
    engine::log::write("%-7s: %d", "lv", m_iLevel);
}

void KORItemData::logUpgrade() const {
    engine::log::write("%-7s: %d", "con", m_iConPrice);
    engine::log::write("%-7s: %d", "type", m_iConType);
}
