#pragma once
// Record of the shield fighters, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORCommonData.h"
#include "data/KORDataItem.h"

class KORSheildData final : public KORCommonData {
public:
    KORSheildData() = default;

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
    int32_t getShie() const { return m_iShie; }
    void setShie(int32_t value) { m_iShie = value; }
    int32_t getReco() const { return m_iReco; }
    void setReco(int32_t value) { m_iReco = value; }
    int32_t getConPrice() const { return m_iConPrice; }
    void setConPrice(int32_t value) { m_iConPrice = value; }
    int32_t getConType() const { return m_iConType; }
    void setConType(int32_t value) { m_iConType = value; }

private:
    static const std::array<KORDataItem<KORSheildData>, 10> s_bindings;

    int32_t m_iId = -1;
    std::string m_sName;
    int32_t m_iTerm = -1;
    int32_t m_iPrice = 0;
    int32_t m_iType = 0;
    int32_t m_iLevel = 0;
    int32_t m_iShie = 0;
    int32_t m_iReco = 0;
    int32_t m_iConPrice = 0;
    int32_t m_iConType = 0;
};
