#pragma once
// The battle's pause overlay: music and effect volume sliders, and back, restart and continue.
// The battle stays paused while it is open; tapping outside the panel does nothing.
#include <string>

#include "shell/ZDFgLayer.h"

namespace engine {
class MenuItem;
class Slider;
}  // namespace engine

class KORFgPause : public ZDFgLayer {
public:
    static constexpr int kMusicSliderTag = 0;
    static constexpr int kEffectSliderTag = 1;
    static constexpr const char* kBackFrame = "anniu17-zantingjiemian.png";
    static constexpr const char* kRestartFrame = "anniu18-zantingjiemian.png";
    static constexpr const char* kContinueFrame = "anniu19-zantingjiemian.png";

    static KORFgPause* create(const std::string& frameName);
    bool initPause(const std::string& frameName);

    void continueCallback(engine::MenuItem* sender);
    void restartCallback(engine::MenuItem* sender);
    void backCallback(engine::MenuItem* sender);
    void sliderChanged(engine::Slider* sender, float value);

    // Closing resumes the battle first.
    void removeFromParent() override;

    engine::MenuItem* getBackItem() const { return m_pBackItem; }
    engine::MenuItem* getRestartItem() const { return m_pRestartItem; }
    engine::MenuItem* getContinueItem() const { return m_pContinueItem; }
    engine::Slider* getMusicSlider() const { return m_pMusicSlider; }
    engine::Slider* getEffectSlider() const { return m_pEffectSlider; }

    KORFgPause() = default;

private:
    void initTitle();
    void initMenu();
    void initSliders();
    engine::Slider* addSlider(const char* icon, float iconY, int tag, float value);

    engine::MenuItem* m_pBackItem = nullptr;
    engine::MenuItem* m_pRestartItem = nullptr;
    engine::MenuItem* m_pContinueItem = nullptr;
    engine::Slider* m_pMusicSlider = nullptr;
    engine::Slider* m_pEffectSlider = nullptr;
};
