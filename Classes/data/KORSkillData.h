/*
 * Holds one skill at one level as plain integers; KORXMLReader creates it and passes each
 * attribute of the skill's element, then each attribute of the matching level row, to selectItem.
 */
#pragma once
// Record of weapon and monster skills, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORCommonData.h"
#include "data/KORDataItem.h"

class KORSkillData final : public KORCommonData {
public:
    KORSkillData() = default;

    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    int32_t getId() const { return m_iId; }
    void setId(int32_t value) { m_iId = value; }
    int32_t getTarget() const { return m_iTarget; }
    void setTarget(int32_t value) { m_iTarget = value; }
    int32_t getType() const { return m_iType; }
    void setType(int32_t value) { m_iType = value; }
    int32_t getCond() const { return m_iCond; }
    void setCond(int32_t value) { m_iCond = value; }
    int32_t getEffect() const { return m_iEffect; }
    void setEffect(int32_t value) { m_iEffect = value; }
    int32_t getPro() const { return m_iPro; }
    void setPro(int32_t value) { m_iPro = value; }
    int32_t getParam() const { return m_iParam; }
    void setParam(int32_t value) { m_iParam = value; }

private:
    static const std::array<KORDataItem<KORSkillData>, 7> s_bindings;

    // Starts at -1 while the other fields start at 0. A field that no attribute sets keeps its
    // start value, so an id still at -1 shows that none was stored.
    int32_t m_iId = -1;
    int32_t m_iTarget = 0;
    int32_t m_iType = 0;
    int32_t m_iCond = 0;
    int32_t m_iEffect = 0;
    int32_t m_iPro = 0;
    int32_t m_iParam = 0;
};
