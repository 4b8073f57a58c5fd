/*
 * Turns a press into a raised shield followed by a timed wait. activate disables the button,
 * raises the shield and starts the sweep; when that finishes, freshDone enables the button again
 * and blinks the HUD bar. Without a shield set, the cooldown still starts.
 */
#include "battle/KORShieldButton.h"

#include "battle/KORCooldownRing.h"
#include "battle/KORShield.h"
#include "data/KORSheildData.h"
#include "data/KORXMLReader.h"
#include "engine/core/Actions.h"
#include "engine/render/ProgressMeter.h"
#include "profile/ZDEncrypt.h"

KORShieldButton* KORShieldButton::create(Callback callback) {
    auto* button = new KORShieldButton();
    if (!button->initButton(std::move(callback))) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool KORShieldButton::initButton(Callback callback) {
    if (!init(kNormalFrame, kSelectedFrame, "", std::move(callback))) return false;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    m_iShieldId = profile->getCurShield();
    m_iShieldLevel = profile->getSheildLVLById(m_iShieldId);
    // The record holds milliseconds: 2500 becomes 2.5 seconds. Without a record the member keeps
    // its initial value.
    if (auto record = KORXMLReader::getInstance()->getSheildData(m_iShieldId + 1, m_iShieldLevel + 1))
        m_fCooldown = record->getReco() / 1000.0f;
    m_pRing = addCooldownRing(this, kRingFrame);
    return true;
}

void KORShieldButton::activate() {
    // Keeps the button alive to the last line, even if the base activation drops other references
    // to it.
    retain();
    engine::ImageMenuItem::activate();
    if (!m_bIsCooling && isEnabled()) {
        setEnabled(false);
        m_bIsCooling = true;
        if (m_pShield) m_pShield->runShowFls();
        // Ends a ready blink still running, which would go on toggling the bar during the new
        // sweep.
        if (m_pHudBar) m_pHudBar->stopAllActions();
        runFresh();
    }
    release();
}

void KORShieldButton::runFresh() {
    sweepCooldown(m_pRing, m_pHudBar, m_fCooldown, [this] { freshDone(); });
}

void KORShieldButton::freshDone() {
    m_bIsCooling = false;
    setEnabled(true);
    setVisible(true);
    blinkProgressBar();
}

void KORShieldButton::blinkProgressBar() {
    if (m_pHudBar) m_pHudBar->runAction(engine::Blink::create(1.0f, 10));
}
