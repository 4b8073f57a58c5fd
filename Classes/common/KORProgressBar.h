#pragma once
// A labelled bar on black that compares two values: a board bar shows the target at once and a
// fill bar moves to the current value over a second (the upgrade scene and the gift cards).
#include <string>

#include "engine/render/ColorLayer.h"

namespace engine {
class ProgressMeter;
class TextLabel;
}  // namespace engine

class KORProgressBar : public engine::ColorLayer {
public:
    static constexpr float kFontSize = 17;
    static constexpr float kMaxPercent = 0.999999f;

    static KORProgressBar* create(const std::string& text, float percent, engine::Size size,
                                  const std::string& fillPicture, const std::string& boardPicture,
                                  float labelGap);
    bool init(const std::string& text, float percent, engine::Size size, const std::string& fillPicture,
              const std::string& boardPicture, float labelGap);
    // A meter of `picture` that fills from the left edge; null when the picture is missing.
    static engine::ProgressMeter* createLeftToRightMeter(const std::string& picture);

    // 0..1; above 1 counts as just under full. The fill bar moves there in 1 s.
    void setPersent(float percent);
    // 0..1 at once; above 1 counts as full.
    void setBoardPersent(float percent);
    // What the fill bar shows now, 0..1.
    float getPersent() const;
    void setFontColor(engine::Rgb color);

    engine::TextLabel* getLabel() const { return m_pLabel; }
    engine::ProgressMeter* getBoardBar() const { return m_pBoardBar; }
    engine::ProgressMeter* getFillBar() const { return m_pFillBar; }

    KORProgressBar() = default;

private:
    std::string m_sText;
    float m_fPercent = 0;
    std::string m_sFillPicture;
    std::string m_sBoardPicture;
    float m_fLabelGap = 0;
    engine::TextLabel* m_pLabel = nullptr;
    engine::ProgressMeter* m_pBoardBar = nullptr;
    engine::ProgressMeter* m_pFillBar = nullptr;
};
