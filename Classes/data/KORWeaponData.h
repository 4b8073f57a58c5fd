/*
 * Holds one gun at one level as integers on top of the fields every item shares. KORXMLReader
 * creates and fills it, and KORFgGiftItem turns its attack, clip and rate into bar lengths.
 */
#pragma once
// Record of the player's guns, read from the data tables.
#include <array>
#include <cstdint>

#include "data/KORItemData.h"

class KORWeaponData final : public KORItemData {
public:
    KORWeaponData() : KORItemData(0) {}

    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    int32_t getRate() const { return m_iRate; }
    void setRate(int32_t value) { m_iRate = value; }
    int32_t getSkill0() const { return m_iSkill0; }
    void setSkill0(int32_t value) { m_iSkill0 = value; }
    int32_t getSkill1() const { return m_iSkill1; }
    void setSkill1(int32_t value) { m_iSkill1 = value; }
    int32_t getSkill2() const { return m_iSkill2; }
    void setSkill2(int32_t value) { m_iSkill2 = value; }
    int32_t getAttack() const { return m_iAttack; }
    void setAttack(int32_t value) { m_iAttack = value; }
    int32_t getClip() const { return m_iClip; }
    void setClip(int32_t value) { m_iClip = value; }

private:
    static const std::array<KORDataItem<KORWeaponData>, 6> s_bindings;

    int32_t m_iRate = 0;
    // The three skill slots start at -1 and the plain numbers at 0, so a slot that no attribute
    // filled differs from one set to 0.
    int32_t m_iSkill0 = -1;
    int32_t m_iSkill1 = -1;
    int32_t m_iSkill2 = -1;
    int32_t m_iAttack = 0;
    int32_t m_iClip = 0;
};
