#include "data/KORWeaponData.h"

#include "engine/platform/Log.h"

const std::array<KORDataItem<KORWeaponData>, 13> KORWeaponData::s_bindings = {{
    {"id", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setId},
    {"rate", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setRate},
    {"skill_1", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setSkill0},
    {"skill_2", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setSkill1},
    {"skill_3", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setSkill2},
    {"term", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setTerm},
    {"price", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setPrice},
    {"p_type", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setType},
    {"lv", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setLevel},
    {"att", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setAttack},
    {"clip", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setClip},
    {"con", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setConPrice},
    {"type", KORDataItem<KORWeaponData>::Integer, &KORWeaponData::setConType},
}};

void KORWeaponData::selectItem(const tinyxml2::XMLAttribute* attribute) { applyDataItem(*this, s_bindings, attribute); }

void KORWeaponData::getTestInfo() {
    engine::log::write("******WeaponData********");
    engine::log::write("%-7s: %d", "id", m_iId);
    engine::log::write("%-7s: %d", "rate", m_iRate);
    engine::log::write("%-7s: %d", "skill0", m_iSkill0);
    engine::log::write("%-7s: %d", "skill1", m_iSkill1);
    engine::log::write("%-7s: %d", "skill2", m_iSkill2);
    engine::log::write("%-7s: %d", "term", m_iTerm);
    engine::log::write("%-7s: %d", "price", m_iPrice);
    engine::log::write("%-7s: %d", "p_type", m_iType);
    engine::log::write("%-7s: %d", "lv", m_iLevel);
    engine::log::write("%-7s: %d", "att", m_iAttack);
    engine::log::write("%-7s: %d", "clip", m_iClip);
    engine::log::write("%-7s: %d", "con", m_iConPrice);
    engine::log::write("%-7s: %d", "type", m_iConType);
    engine::log::write("------WeaponData--------");
}
