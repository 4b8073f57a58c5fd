#pragma once
// The countdown to the next stamina point under the top bar's stamina button. The countdown is
// class-wide, so it carries from one menu scene to the next; between menu scenes (and while the
// game is closed or in the background) it is carried by the profile and settled on the next entry.
#include <cstdint>
#include <functional>

#include "engine/render/Sprite.h"

namespace engine {
class TextLabel;
}

class KORTimerTTF : public engine::Sprite {
public:
    static constexpr int kPointSeconds = 300;
    static constexpr int kFullStamina = 30;
    static constexpr const char* kPicture = "daojishi2-zhuangbeijiemian.png";

    using Callback = std::function<void(KORTimerTTF* sender)>;

    // What an entry makes of the stored stamina: whole intervals away are granted up to the cap,
    // the rest comes off the stored countdown. A clock behind the stored time counts as no time away.
    struct Settlement {
        int count;
        int leftTime;
    };
    static Settlement settle(int count, int storedLeftTime, int64_t now, int64_t storedTime);

    // `unused` has no effect.
    static KORTimerTTF* create(int unused, Callback callback);
    bool init(int unused, Callback callback);

    void initLabel();
    void updateLabel();
    // A new countdown of `seconds`, stored in the profile.
    void setTime(int seconds);
    // Runs the callback when the countdown is over; false when it did not.
    bool doCallback();
    void initTimer();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The application left or returned while this widget was on screen.
    void enterBackground();
    void enterForeground();
    // Every widget on screen at the moment.
    static void forEachOnScreen(const std::function<void(KORTimerTTF*)>& action);

    engine::TextLabel* getLabel() const { return m_pLabel; }
    static int getLeftTime() { return m_iLeftTime; }

    static int32_t m_iLeftTime;
    static float m_fTime;

    KORTimerTTF() = default;

private:
    void settleOnEntry();
    void storeOnLeaving();

    Callback m_callback;
    engine::TextLabel* m_pLabel = nullptr;
    bool m_bOnScreen = false;
};
