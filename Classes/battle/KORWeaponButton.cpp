/*
 * Ties the press state of the button to the player's attack and mirrors the clip's fill on two
 * meters. The ring is made in initButton, while the player and the HUD bar are set from outside. A
 * refill goes from runFresh through the sweep to freshDone, which ends the cooling state.
 */
#include "battle/KORWeaponButton.h"

#include "battle/KORCooldownRing.h"
#include "battle/KORPlayer.h"
#include "engine/core/Actions.h"
#include "engine/render/ProgressMeter.h"

KORWeaponButton* KORWeaponButton::create(Callback callback) {
    auto* button = new KORWeaponButton();
    if (!button->initButton(std::move(callback))) {
        // autorelease has not been called yet at this point, so a failed button is released by
        // hand.
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool KORWeaponButton::initButton(Callback callback) {
    if (!init(kNormalFrame, kSelectedFrame, "", std::move(callback))) return false;
    // The ring is kept but never seen: the HUD's clip bar is what the player reads.
    m_pRing = addCooldownRing(this, kRingFrame);
    return true;
}

void KORWeaponButton::selected() {
    engine::ImageMenuItem::selected();
    if (m_pPlayer) m_pPlayer->runAttackFls();
}

void KORWeaponButton::unselected() {
    // Releasing a button that was not held (the battle pausing) must not touch the player.
    const bool wasHeld = isSelected();
    engine::ImageMenuItem::unselected();
    if (wasHeld && m_pPlayer) m_pPlayer->stopAttackFls();
}

void KORWeaponButton::setPercentage(float percent) {
    if (m_pRing) m_pRing->setPercentage(percent);
    if (m_pHudBar) m_pHudBar->setPercentage(percent);
}

void KORWeaponButton::blinkProgressBar() {
    // A blink still running is found by its tag and left alone, so quick empty presses do not
    // stack. Five passes of 0.1 s out and 0.1 s in take 1 s.
    if (!m_pHudBar || m_pHudBar->getActionByTag(kBlinkTag)) return;
    engine::Action* blink = engine::Repeat::create(
        engine::Sequence::create({engine::Fade::out(0.1f), engine::Fade::in(0.1f)}), 5);
    blink->setTag(kBlinkTag);
    m_pHudBar->runAction(blink);
}

void KORWeaponButton::runFresh(float seconds) {
    // Set before the sweep starts, so that freshDone has the last word on the flag.
    m_bIsCooling = true;
    sweepCooldown(m_pRing, m_pHudBar, seconds, [this] { freshDone(); });
}

void KORWeaponButton::freshDone() {
    m_bIsCooling = false;
    setEnabled(true);
}
