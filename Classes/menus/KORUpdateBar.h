#pragma once
// A captioned value bar of the upgrade scene: the fill shows the item's value now, the board
// behind it what the item reaches at its top level.
#include <string>

#include "engine/core/Node.h"

namespace engine {
class ProgressMeter;
class TextLabel;
}  // namespace engine

class KORUpdateBar : public engine::Node {
public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kFullFill = 0.999999f;

    // `labelGap`: extra room between the caption and the bar, in caption widths.
    static KORUpdateBar* create(const std::string& text, float percent, engine::Size size,
                                const std::string& fillPicture, const std::string& boardPicture, float labelGap);
    bool init(const std::string& text, float percent, engine::Size size, const std::string& fillPicture,
              const std::string& boardPicture, float labelGap);

    // A fraction; above 1 the bar stops just short of full. Animated over a second.
    void setPersent(float percent);
    void setBoardPersent(float percent);
    float getPersent() const;
    float getTargetPersent() const { return m_fPercent; }
    float getBoardPersent() const;

    // Lays the bar between `left` and `right` (this node's x), shrunk to fit when it is wider, so
    // that the bars of one panel line up whatever their captions.
    void fitBar(float left, float right);
    // Where the bar starts and ends with its own caption and gap.
    float barLeft() const;

    engine::TextLabel* getLabel() const { return m_pLabel; }

    KORUpdateBar() = default;

private:
    float m_fPercent = 0;
    engine::TextLabel* m_pLabel = nullptr;
    engine::ProgressMeter* m_pBoardBar = nullptr;
    engine::ProgressMeter* m_pFillBar = nullptr;
};
