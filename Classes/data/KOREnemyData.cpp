/*
 * Maps the XML attributes of a monster to integer setters and logs the finished record. One table
 * covers the whole record, the id and level included, because this class derives straight from the
 * common base and not from the purchasable item.
 */
#include "data/KOREnemyData.h"

#include "engine/platform/Log.h"

// The strings must match the attribute names in the data exactly, case included. Some differ from
// the setter they feed: "lv" sets the level and "skill" the skill id.
const std::array<KORDataItem<KOREnemyData>, 13> KOREnemyData::s_bindings = {{
    {"id", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setId},
    {"cri", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setCri},
    {"speed", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setSpeed},
    {"min", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setMin},
    {"max", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setMax},
    {"cd", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setCD},
    {"type", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setType},
    {"lv", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setLevel},
    {"att", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setAtt},
    {"def", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setDef},
    {"life", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setLife},
    {"drop", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setDrop},
    {"skill", KORDataItem<KOREnemyData>::Integer, &KOREnemyData::setSkillId},
}};

// The result is dropped, so an attribute with an unknown name leaves the record as it was. A null
// attribute does the same.
void KOREnemyData::selectItem(const tinyxml2::XMLAttribute* attribute) { applyDataItem(*this, s_bindings, attribute); }

void KOREnemyData::getTestInfo() {
    engine::log::write("******EnemyData********");
    // The names are padded to seven columns so that the colons line up.
    engine::log::write("%-7s: %d", "id", m_iId);
    engine::log::write("%-7s: %d", "cri", m_iCri);
    engine::log::write("%-7s: %d", "speed", m_iSpeed);
    engine::log::write("%-7s: %d", "min", m_iMin);
    engine::log::write("%-7s: %d", "max", m_iMax);
    engine::log::write("%-7s: %d", "cd", m_iCD);
    engine::log::write("%-7s: %d", "type", m_iType);
    engine::log::write("%-7s: %d", "lv", m_iLevel);
    engine::log::write("%-7s: %d", "att", m_iAtt);
    engine::log::write("%-7s: %d", "def", m_iDef);
    engine::log::write("%-7s: %d", "life", m_iLife);
    engine::log::write("%-7s: %d", "drop", m_iDrop);
    engine::log::write("%-7s: %d", "skill", m_iSkillId);
    engine::log::write("------EnemyData--------");
}
