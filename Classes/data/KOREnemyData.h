/*
 * Holds the values of one monster record as plain integers. A reader creates the record with its
 * defaults and passes it one XML attribute per selectItem call, which finds the setter by name in
 * s_bindings. Attributes missing from the XML leave their fields at the default, and the order in
 * which they arrive does not matter.
 */
#pragma once
// Record of monsters at one level, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORCommonData.h"
#include "data/KORDataItem.h"

class KOREnemyData final : public KORCommonData {
public:
    KOREnemyData() = default;

    // Stores through the public setters below, so a value set by hand and one read from XML end up
    // in the same field.
    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    int32_t getId() const { return m_iId; }
    void setId(int32_t value) { m_iId = value; }
    int32_t getCri() const { return m_iCri; }
    void setCri(int32_t value) { m_iCri = value; }
    int32_t getSpeed() const { return m_iSpeed; }
    void setSpeed(int32_t value) { m_iSpeed = value; }
    int32_t getMin() const { return m_iMin; }
    void setMin(int32_t value) { m_iMin = value; }
    int32_t getMax() const { return m_iMax; }
    void setMax(int32_t value) { m_iMax = value; }
    int32_t getCD() const { return m_iCD; }
    void setCD(int32_t value) { m_iCD = value; }
    int32_t getType() const { return m_iType; }
    void setType(int32_t value) { m_iType = value; }
    int32_t getLevel() const { return m_iLevel; }
    void setLevel(int32_t value) { m_iLevel = value; }
    int32_t getAtt() const { return m_iAtt; }
    void setAtt(int32_t value) { m_iAtt = value; }
    int32_t getDef() const { return m_iDef; }
    void setDef(int32_t value) { m_iDef = value; }
    int32_t getLife() const { return m_iLife; }
    void setLife(int32_t value) { m_iLife = value; }
    int32_t getDrop() const { return m_iDrop; }
    void setDrop(int32_t value) { m_iDrop = value; }
    int32_t getSkillId() const { return m_iSkillId; }
    void setSkillId(int32_t value) { m_iSkillId = value; }

private:
    // Shared by all records of this class. The count must grow with each row added in the source
    // file.
    static const std::array<KORDataItem<KOREnemyData>, 13> s_bindings;

    // -1 marks a record whose id has not been read, while the other fields start at 0 and so
    // cannot be told from a stored 0.
    int32_t m_iId = -1;
    int32_t m_iCri = 0;
    int32_t m_iSpeed = 0;
    int32_t m_iMin = 0;
    int32_t m_iMax = 0;
    int32_t m_iCD = 0;
    int32_t m_iType = 0;
    int32_t m_iLevel = 0;
    int32_t m_iAtt = 0;
    int32_t m_iDef = 0;
    int32_t m_iLife = 0;
    int32_t m_iDrop = 0;
    int32_t m_iSkillId = 0;
};
