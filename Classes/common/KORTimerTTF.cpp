/*
 * Runs the stamina countdown as a sprite with a label. Entering the screen settles the time away
 * against the profile and starts the per-frame update; leaving, or going to the background, writes
 * the countdown and the clock time back. update() takes off one second at a time and hands over to
 * the callback once the countdown has run out. The seconds left and the fraction of a second are
 * static, so they outlive a single widget.
 */
#include "common/KORTimerTTF.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/platform/WallClock.h"
#include "engine/render/TextLabel.h"
#include "profile/ZDEncrypt.h"

int32_t KORTimerTTF::m_iLeftTime = 0;
float KORTimerTTF::m_fTime = 0;

namespace {

constexpr float kLabelSize = 16 / 1.1f;

// Plain pointers without ownership: onEnter adds a widget and onExit must take it out again.
std::vector<KORTimerTTF*>& onScreen() {
    static std::vector<KORTimerTTF*> timers;
    return timers;
}

}  // namespace

// With count 10, 100 s stored and 650 s away, two whole intervals make the count 12, and the
// remaining 50 s leave 50 on the countdown.
KORTimerTTF::Settlement KORTimerTTF::settle(int count, int storedLeftTime, int64_t now, int64_t storedTime) {
    // A clock set back, or a stored time from a clock that ran ahead, is no time away at all.
    const int64_t elapsed = std::max<int64_t>(now - storedTime, 0);
    const int64_t granted = elapsed / kPointSeconds;
    Settlement result;
    result.count = static_cast<int>(std::min<int64_t>(count + granted, kFullStamina));
    const int64_t left = std::clamp(storedLeftTime, 0, kPointSeconds) - elapsed % kPointSeconds;
    // With 20 s stored and 50 s over, the difference is -30 and becomes 0. The point due is not
    // added here; initTimer finds the countdown at 0 and runs the callback.
    result.leftTime = static_cast<int>(std::max<int64_t>(left, 0));
    return result;
}

KORTimerTTF* KORTimerTTF::create(int unused, Callback callback) {
    return engine::makeAutoreleased<KORTimerTTF>(unused, std::move(callback));
}

bool KORTimerTTF::init(int unused, Callback callback) {
    (void)unused;
    // Without its plate the countdown still counts and shows its digits.
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(kPicture);
    m_callback = std::move(callback);
    initLabel();
    return true;
}

void KORTimerTTF::initLabel() {
    m_pLabel = engine::TextLabel::create("00:00:00", "", kLabelSize, {}, engine::HAlign::Center);
    if (!m_pLabel) return;
    const engine::Size size = getContentSize();
    m_pLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(m_pLabel);
    updateLabel();
}

void KORTimerTTF::updateLabel() {
    if (!m_pLabel) return;
    const int seconds = m_iLeftTime;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    m_pLabel->setString(text);
}

void KORTimerTTF::setTime(int seconds) {
    m_iLeftTime = seconds;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setLastManualCnt(seconds);
    // At the cap the new time is still stored, but the widget is neither shown nor redrawn.
    if (profile->getManualCount() <= kFullStamina - 1) {
        setVisible(true);
        updateLabel();
    }
}

bool KORTimerTTF::doCallback() {
    if (!m_callback || m_iLeftTime > 0) return false;
    // Hidden before the callback runs, so a setTime call from inside it can show the widget again.
    setVisible(false);
    // The callback may take this widget off the screen.
    retain();
    m_callback(this);
    release();
    return true;
}

void KORTimerTTF::initTimer() {
    // The callback goes first because it may change the stamina count, which decides whether the
    // per-frame update is needed.
    doCallback();
    if (ZDEncrypt::getInstance()->getManualCount() < kFullStamina) scheduleUpdate();
}

void KORTimerTTF::onEnter() {
    engine::Sprite::onEnter();
    m_bOnScreen = true;
    onScreen().push_back(this);
    settleOnEntry();
}

void KORTimerTTF::onExit() {
    if (m_bOnScreen) {
        storeOnLeaving();
        m_bOnScreen = false;
        auto& timers = onScreen();
        timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    }
    engine::Sprite::onExit();
}

void KORTimerTTF::settleOnEntry() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    const int count = profile->getManualCount();
    const Settlement settled =
        settle(count, profile->getLastManualCnt(), engine::WallClock::now(), profile->getLastManualTime());
    if (settled.count != count) profile->setManualCount(settled.count);
    m_iLeftTime = settled.leftTime;
    setVisible(settled.count < kFullStamina);
    updateLabel();
    initTimer();
}

void KORTimerTTF::storeOnLeaving() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setLastManualCnt(m_iLeftTime);
    profile->setLastManualTime(static_cast<uint32_t>(engine::WallClock::now()));
    unscheduleUpdate();
}

void KORTimerTTF::enterBackground() {
    if (m_bOnScreen) storeOnLeaving();
}

void KORTimerTTF::enterForeground() {
    if (m_bOnScreen) settleOnEntry();
}

void KORTimerTTF::forEachOnScreen(const std::function<void(KORTimerTTF*)>& action) {
    // A copy: an action may take a widget off the screen.
    const std::vector<KORTimerTTF*> timers = onScreen();
    for (KORTimerTTF* timer : timers) action(timer);
}

void KORTimerTTF::update(float dt) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // At the cap the countdown goes back to a full 300 s, so the next point spent starts a whole
    // interval.
    if (profile->getManualCount() >= kFullStamina) {
        setVisible(false);
        setTime(kPointSeconds);
        unscheduleUpdate();
        return;
    }
    m_fTime += dt;
    if (m_fTime > 1) {
        // Subtracting 1 instead of clearing keeps the surplus: 1.02 leaves 0.02 for the next
        // second.
        m_fTime -= 1;
        --m_iLeftTime;
        updateLabel();
    }
    if (m_iLeftTime < 0) doCallback();
}
