/*
 * Fills a gun record from XML attributes and writes it to the log.
 */
#include "data/KORWeaponData.h"

#include "engine/platform/Log.h"

// The table numbers the skills from 1 and the record from 0, so skill_2 is stored by setSkill1.
// The array size is repeated in the header and has to change together with the rows.
const std::array<KORDataItem<KORWeaponData>, 6> KORWeaponData::s_bindings = {{
    {"rate", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setRate},
    {"skill_1", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setSkill0},
    {"skill_2", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setSkill1},
    {"skill_3", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setSkill2},
    {"att", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setAttack},
    {"clip", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setClip},
}};

void KORWeaponData::selectItem(const tinyxml2::XMLAttribute* attribute) {
    // A true result means the inherited item fields took the attribute, so s_bindings is tried
    // only for names they did not accept.
    if (!selectItemField(attribute)) applyDataItem(*this, s_bindings, attribute);
}

void KORWeaponData::getTestInfo() {
    engine::log::write("******WeaponData********");
    engine::log::write("%-7s: %d", "id", getId());
    engine::log::write("%-7s: %d", "rate", m_iRate);
    engine::log::write("%-7s: %d", "skill0", m_iSkill0);
    engine::log::write("%-7s: %d", "skill1", m_iSkill1);
    engine::log::write("%-7s: %d", "skill2", m_iSkill2);
    logPurchase();
    engine::log::write("%-7s: %d", "att", m_iAttack);
    engine::log::write("%-7s: %d", "clip", m_iClip);
    logUpgrade();
    engine::log::write("------WeaponData--------");
}
