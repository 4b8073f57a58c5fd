#pragma once
// The fire button of the battle: pressing it starts the player's attack (one bullet per press),
// lifting it stops it. A hidden radial ring and the clip bar of the HUD show the clip's fill.
#include "engine/ui/ImageMenuItem.h"

namespace engine {
class ProgressMeter;
}
class KORPlayer;

class KORWeaponButton : public engine::ImageMenuItem {
public:
    static constexpr const char* kNormalFrame = "anniu9-youxijiemian.png";
    static constexpr const char* kSelectedFrame = "anniu10-youxijiemian.png";
    static constexpr const char* kRingFrame = "xulitiao-youxijiemian.png";
    static constexpr int kBlinkTag = 77;

    static KORWeaponButton* create(Callback callback);
    bool initButton(Callback callback);

    void initPlayerData(KORPlayer* player) { m_pPlayer = player; }
    KORPlayer* getPlayer() const { return m_pPlayer; }
    void setHudBar(engine::ProgressMeter* bar) { m_pHudBar = bar; }
    engine::ProgressMeter* getHudBar() const { return m_pHudBar; }
    engine::ProgressMeter* getRing() const { return m_pRing; }
    bool isCooling() const { return m_bIsCooling; }

    void selected() override;
    void unselected() override;

    // Ring and clip bar show `percent` of the clip.
    void setPercentage(float percent);
    // The clip bar fades out and in five times (an empty press).
    void blinkProgressBar();
    // Ring and clip bar sweep up to full over `seconds`, then the button is ready again.
    void runFresh(float seconds);
    void runFresh() { runFresh(m_fFreshTime); }

    KORWeaponButton() = default;

private:
    void freshDone();

    engine::ProgressMeter* m_pRing = nullptr;
    engine::ProgressMeter* m_pHudBar = nullptr;  // not owned
    KORPlayer* m_pPlayer = nullptr;              // not owned
    bool m_bIsCooling = false;
    float m_fFreshTime = 0.2f;
};
