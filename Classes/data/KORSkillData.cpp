/*
 * Maps the XML attributes of a skill to integer setters and logs the finished record. The table
 * stands alone, with its own "id" row, and no base class is asked first.
 */
#include "data/KORSkillData.h"

#include "engine/platform/Log.h"

// The type is read from "k_type", so an attribute named plain "type" matches no row and is
// ignored.
const std::array<KORDataItem<KORSkillData>, 7> KORSkillData::s_bindings = {{
    {"id", KORDataItem<KORSkillData>::Integer, &KORSkillData::setId},
    {"target", KORDataItem<KORSkillData>::Integer, &KORSkillData::setTarget},
    {"k_type", KORDataItem<KORSkillData>::Integer, &KORSkillData::setType},
    {"cond", KORDataItem<KORSkillData>::Integer, &KORSkillData::setCond},
    {"effect", KORDataItem<KORSkillData>::Integer, &KORSkillData::setEffect},
    {"pro", KORDataItem<KORSkillData>::Integer, &KORSkillData::setPro},
    {"param", KORDataItem<KORSkillData>::Integer, &KORSkillData::setParam},
}};

void KORSkillData::selectItem(const tinyxml2::XMLAttribute* attribute) { applyDataItem(*this, s_bindings, attribute); }

void KORSkillData::getTestInfo() {
    engine::log::write("******SkillData********");
    engine::log::write("%-7s: %d", "id", m_iId);
    engine::log::write("%-7s: %d", "target", m_iTarget);
    // Logged as "type" although the XML attribute is "k_type".
    engine::log::write("%-7s: %d", "type", m_iType);
    engine::log::write("%-7s: %d", "cond", m_iCond);
    engine::log::write("%-7s: %d", "pro", m_iPro);
    engine::log::write("%-7s: %d", "effect", m_iEffect);
    engine::log::write("%-7s: %d", "param", m_iParam);
    engine::log::write("------SkillData--------");
}
