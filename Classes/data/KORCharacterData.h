#pragma once
// Record of the player's characters, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORCommonData.h"
#include "data/KORDataItem.h"

class KORCharacterData final : public KORCommonData {
public:
    KORCharacterData() = default;

    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    int32_t getId() const { return m_iId; }
    void setId(int32_t value) { m_iId = value; }
    const std::string& getName() const { return m_sName; }
    void setName(const std::string& value) { m_sName = value; }
    int32_t getTerm() const { return m_iTerm; }
    void setTerm(int32_t value) { m_iTerm = value; }
    int32_t getPrice() const { return m_iPrice; }
    void setPrice(int32_t value) { m_iPrice = value; }
    int32_t getType() const { return m_iType; }
    void setType(int32_t value) { m_iType = value; }
    int32_t getLevel() const { return m_iLevel; }
    void setLevel(int32_t value) { m_iLevel = value; }
    int32_t getLife() const { return m_iLife; }
    void setLife(int32_t value) { m_iLife = value; }
    int32_t getHarm() const { return m_iHarm; }
    void setHarm(int32_t value) { m_iHarm = value; }
    int32_t getCrit() const { return m_iCrit; }
    void setCrit(int32_t value) { m_iCrit = value; }
    int32_t getProfit() const { return m_iProfit; }
    void setProfit(int32_t value) { m_iProfit = value; }
    int32_t getConPrice() const { return m_iConPrice; }
    void setConPrice(int32_t value) { m_iConPrice = value; }
    int32_t getConType() const { return m_iConType; }
    void setConType(int32_t value) { m_iConType = value; }

private:
    static const std::array<KORDataItem<KORCharacterData>, 12> s_bindings;

    int32_t m_iId = -1;
    std::string m_sName;
    int32_t m_iTerm = -1;
    int32_t m_iPrice = 0;
    int32_t m_iType = 0;
    int32_t m_iLevel = -1;
    int32_t m_iLife = 0;
    int32_t m_iHarm = 0;
    int32_t m_iCrit = 0;
    int32_t m_iProfit = 0;
    int32_t m_iConPrice = 0;
    int32_t m_iConType = 0;
};
