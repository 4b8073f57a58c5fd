#pragma once
// What the player's characters, guns and shield fighters share: an id, what buying one takes,
// its level and what the next level costs.
#include <array>
#include <cstdint>

#include "data/KORCommonData.h"
#include "data/KORDataItem.h"

class KORItemData : public KORCommonData {
public:
    int32_t getId() const { return m_iId; }
    void setId(int32_t value) { m_iId = value; }
    int32_t getTerm() const { return m_iTerm; }
    void setTerm(int32_t value) { m_iTerm = value; }
    int32_t getPrice() const { return m_iPrice; }
    void setPrice(int32_t value) { m_iPrice = value; }
    int32_t getType() const { return m_iType; }
    void setType(int32_t value) { m_iType = value; }
    int32_t getLevel() const { return m_iLevel; }
    void setLevel(int32_t value) { m_iLevel = value; }
    int32_t getConPrice() const { return m_iConPrice; }
    void setConPrice(int32_t value) { m_iConPrice = value; }
    int32_t getConType() const { return m_iConType; }
    void setConType(int32_t value) { m_iConType = value; }

protected:
    explicit KORItemData(int32_t levelUntilRead) : m_iLevel(levelUntilRead) {}
    ~KORItemData() = default;

    // Feeds the attribute to the shared field of its name; false when it names none of them.
    bool selectItemField(const tinyxml2::XMLAttribute* attribute);
    // Log lines of the purchase fields and the level.
    void logPurchase() const;
    // Log lines of the next level's cost.
    void logUpgrade() const;

private:
    static const std::array<KORDataItem<KORItemData>, 7> s_itemBindings;

    int32_t m_iId = -1;
    int32_t m_iTerm = -1;
    int32_t m_iPrice = 0;
    int32_t m_iType = 0;
    int32_t m_iLevel;
    int32_t m_iConPrice = 0;
    int32_t m_iConType = 0;
};
