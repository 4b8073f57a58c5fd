#pragma once
// Record of the player's guns, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORCommonData.h"
#include "data/KORDataItem.h"

class KORWeaponData final : public KORCommonData {
public:
    KORWeaponData() = default;

    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    int32_t getId() const { return m_iId; }
    void setId(int32_t value) { m_iId = value; }
    int32_t getRate() const { return m_iRate; }
    void setRate(int32_t value) { m_iRate = value; }
    int32_t getSkill0() const { return m_iSkill0; }
    void setSkill0(int32_t value) { m_iSkill0 = value; }
    int32_t getSkill1() const { return m_iSkill1; }
    void setSkill1(int32_t value) { m_iSkill1 = value; }
    int32_t getSkill2() const { return m_iSkill2; }
    void setSkill2(int32_t value) { m_iSkill2 = value; }
    int32_t getTerm() const { return m_iTerm; }
    void setTerm(int32_t value) { m_iTerm = value; }
    int32_t getPrice() const { return m_iPrice; }
    void setPrice(int32_t value) { m_iPrice = value; }
    int32_t getType() const { return m_iType; }
    void setType(int32_t value) { m_iType = value; }
    int32_t getLevel() const { return m_iLevel; }
    void setLevel(int32_t value) { m_iLevel = value; }
    int32_t getAttack() const { return m_iAttack; }
    void setAttack(int32_t value) { m_iAttack = value; }
    int32_t getClip() const { return m_iClip; }
    void setClip(int32_t value) { m_iClip = value; }
    int32_t getConPrice() const { return m_iConPrice; }
    void setConPrice(int32_t value) { m_iConPrice = value; }
    int32_t getConType() const { return m_iConType; }
    void setConType(int32_t value) { m_iConType = value; }

private:
    static const std::array<KORDataItem<KORWeaponData>, 13> s_bindings;

    int32_t m_iId = -1;
    int32_t m_iRate = 0;
    int32_t m_iSkill0 = -1;
    int32_t m_iSkill1 = -1;
    int32_t m_iSkill2 = -1;
    int32_t m_iTerm = -1;
    int32_t m_iPrice = 0;
    int32_t m_iType = 0;
    int32_t m_iLevel = 0;
    int32_t m_iAttack = 0;
    int32_t m_iClip = 0;
    int32_t m_iConPrice = 0;
    int32_t m_iConType = 0;
};
