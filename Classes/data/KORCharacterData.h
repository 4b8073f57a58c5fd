/*
 * Holds a character's own values on top of the id, purchase and upgrade fields it inherits. The
 * values arrive through selectItem, one XML attribute per call, and are read back with the
 * getters.
 */
#pragma once
// Record of the player's characters, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORItemData.h"

class KORCharacterData final : public KORItemData {
public:
    // The level stays -1 until an "lv" attribute is read, which tells an unread record from level
    // 0.
    KORCharacterData() : KORItemData(-1) {}

    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    const std::string& getName() const { return m_sName; }
    void setName(const std::string& value) { m_sName = value; }
    int32_t getLife() const { return m_iLife; }
    void setLife(int32_t value) { m_iLife = value; }
    int32_t getHarm() const { return m_iHarm; }
    void setHarm(int32_t value) { m_iHarm = value; }
    int32_t getCrit() const { return m_iCrit; }
    void setCrit(int32_t value) { m_iCrit = value; }
    int32_t getProfit() const { return m_iProfit; }
    void setProfit(int32_t value) { m_iProfit = value; }

private:
    // The size is part of the type, so a new attribute needs a new row and a larger count here.
    static const std::array<KORDataItem<KORCharacterData>, 5> s_bindings;

    std::string m_sName;
    int32_t m_iLife = 0;
    int32_t m_iHarm = 0;
    int32_t m_iCrit = 0;
    int32_t m_iProfit = 0;
};
