#pragma once
// The first-floor hint: the screen dims and animated fingers point at the shield button and the
// fire button. Tapping either one closes the hint (without raising the shield or firing).
#include "shell/ZDFgLayer.h"

namespace engine {
class MenuItem;
}

class KORFgHelp : public ZDFgLayer {
public:
    static constexpr engine::Rgba kColor{0, 0, 0, 120};

    static KORFgHelp* create();
    bool initHelp();

    void buttonCallBack(engine::MenuItem* sender);

    engine::MenuItem* getShieldItem() const { return m_pShieldItem; }
    engine::MenuItem* getWeaponItem() const { return m_pWeaponItem; }

    KORFgHelp() = default;

private:
    engine::MenuItem* addButton(engine::Menu* menu, const char* frame, float designX, const char* tip, float tipX);

    engine::MenuItem* m_pShieldItem = nullptr;
    engine::MenuItem* m_pWeaponItem = nullptr;
};
