#pragma once
// The shield button of the battle: a tap raises the shield fighter at full strength, then the
// button stays disabled while the shield recharges for the shield's cooldown.
#include "engine/ui/ImageMenuItem.h"

namespace engine {
class ProgressMeter;
}
class KORShield;

class KORShieldButton : public engine::ImageMenuItem {
public:
    static constexpr const char* kNormalFrame = "anniu11-youxijiemian.png";
    static constexpr const char* kSelectedFrame = "anniu12-youxijiemian.png";
    static constexpr const char* kRingFrame = "xulitiao-youxijiemian.png";

    static KORShieldButton* create(Callback callback);
    bool initButton(Callback callback);

    void setShield(KORShield* shield) { m_pShield = shield; }
    void setHudBar(engine::ProgressMeter* bar) { m_pHudBar = bar; }
    engine::ProgressMeter* getHudBar() const { return m_pHudBar; }
    engine::ProgressMeter* getRing() const { return m_pRing; }
    bool isCooling() const { return m_bIsCooling; }
    float getCooldown() const { return m_fCooldown; }

    void activate() override;
    // Ring and shield bar sweep up to full over the cooldown, then the button is ready again.
    void runFresh();
    // The shield bar blinks 10 times in 1 s (ready again).
    void blinkProgressBar();

    KORShieldButton() = default;

private:
    void freshDone();

    engine::ProgressMeter* m_pRing = nullptr;
    engine::ProgressMeter* m_pHudBar = nullptr;  // not owned
    KORShield* m_pShield = nullptr;              // not owned
    bool m_bIsCooling = false;
    int m_iShieldId = 0;
    int m_iShieldLevel = 0;
    float m_fCooldown = 0;
};
