#pragma once
// The ice over a frozen monster: a copy of its picture in pale blue, added on top, so the freeze
// reads at a glance whatever tint the monster wears (elite red, fast green) underneath.
#include "engine/render/Sprite.h"

class KORFrostCover : public engine::Sprite {
public:
    static constexpr engine::Rgb kIceColor{60, 150, 255};
    static constexpr uint8_t kIceOpacity = 210;
    // The freeze tool's snowflake, small, over the monster's head.
    static constexpr const char* kBadgeFrame = "daoju3-youxijiemian.png";
    static constexpr float kBadgeScale = 0.4f;

    static KORFrostCover* create();
    // Covers `monster` (its parent) with ice in the picture it shows now.
    void cover(const engine::Sprite* monster);
    void uncover() { setVisible(false); }
    bool isCovering() const { return isVisible(); }

private:
    engine::Sprite* m_pBadge = nullptr;  // child
};
