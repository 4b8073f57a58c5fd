/*
 * Adds a name and two integers to the fields shared by purchasable records, filled one XML
 * attribute at a time.
 */
#pragma once
// Record of the shield fighters, read from the data tables.
#include <array>
#include <cstdint>
#include <string>

#include "data/KORItemData.h"

class KORSheildData final : public KORItemData {
public:
    // The level is 0 until "lv" is read, unlike the character record, which starts at -1.
    KORSheildData() : KORItemData(0) {}

    void selectItem(const tinyxml2::XMLAttribute* attribute) override;
    void getTestInfo() override;

    const std::string& getName() const { return m_sName; }
    void setName(const std::string& value) { m_sName = value; }
    int32_t getShie() const { return m_iShie; }
    void setShie(int32_t value) { m_iShie = value; }
    int32_t getReco() const { return m_iReco; }
    void setReco(int32_t value) { m_iReco = value; }

private:
    static const std::array<KORDataItem<KORSheildData>, 3> s_bindings;

    std::string m_sName;
    int32_t m_iShie = 0;
    int32_t m_iReco = 0;
};
