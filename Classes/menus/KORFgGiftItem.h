#pragma once
// One card of a gift overlay: a tool with its count and name, or an item with its picture, its
// value bars (the current level's, or what the top level reaches) and its name.
#include <vector>

#include "engine/render/Sprite.h"

class KORProgressBar;

class KORFgGiftItem : public engine::Sprite {
public:
    static constexpr const char* kCardFrame = "diban2-libaojiemian.png";
    // Names, captions and the level sit on the window's light paper, where white or yellow would not read.
    static constexpr engine::Rgb kNameColor{70, 62, 48};

    // type 0 shield, 1 weapon, 2 character, 3 tool; showCurrent: the item's present level.
    static KORFgGiftItem* create(int type, int id, bool showCurrent, int count);
    bool init(int type, int id, bool showCurrent, int count);

    // The value fractions of an item at a 1-based level (2 bars for shields, 3 weapons,
    // 4 characters); empty when the tables have no such record.
    static std::vector<float> valueFills(int type, int id, int level);
    // What each bar reaches at the item's top level.
    static std::vector<float> topFills(int type, int id);
    // Picture of an item in a card.
    static const char* pictureName(int type, int id);

    int getType() const { return m_iType; }
    int getItemId() const { return m_iId; }
    const std::vector<KORProgressBar*>& getBars() const { return m_vBars; }
    // Every bar moves on by `step` (an upgrade just made); the level label follows the profile.
    void growBars(float step);

    KORFgGiftItem() = default;

private:
    void initTool(int count);
    void initEquipment();
    int currentLevel() const;

    int m_iType = 0;
    int m_iId = 0;
    bool m_bShowCurrent = false;
    std::vector<KORProgressBar*> m_vBars;
    std::vector<float> m_vFills;
    engine::Node* m_pLevelLabel = nullptr;
};
