/*
 * Builds a caption with two overlapping meters beside it on an opaque black layer. init places the
 * caption first, then positions both meters from the caption's size, so the order of those steps
 * matters. setBoardPersent moves the rear meter at once, while setPersent animates the front one
 * from whatever it shows at that moment. When the board picture is missing neither meter exists,
 * and the setters and the getter allow for that.
 */
#include "common/KORProgressBar.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"

namespace {

engine::ProgressMeter* makeBar(const std::string& picture, engine::Vec2 position, engine::Node* parent) {
    engine::ProgressMeter* bar = KORProgressBar::createLeftToRightMeter(picture);
    if (!bar) return nullptr;
    bar->setPosition(position);
    parent->addChild(bar);
    return bar;
}

}  // namespace

engine::ProgressMeter* KORProgressBar::createLeftToRightMeter(const std::string& picture) {
    engine::ProgressMeter* bar = engine::ProgressMeter::create(engine::Sprite::createWithSpriteFrameName(picture));
    if (!bar) return nullptr;
    bar->setType(engine::ProgressType::Bar);
    // Midpoint x 0 pins the left edge, and the change rate of 1 by 0 lets only the width follow
    // the percentage, so the height stays whole.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    return bar;
}

KORProgressBar* KORProgressBar::create(const std::string& text, float percent, engine::Size size,
                                       const std::string& fillPicture, const std::string& boardPicture,
                                       float labelGap) {
    return engine::makeAutoreleased<KORProgressBar>(text, percent, size, fillPicture, boardPicture, labelGap);
}

bool KORProgressBar::init(const std::string& text, float percent, engine::Size size, const std::string& fillPicture,
                          const std::string& boardPicture, float labelGap) {
    if (!initWithColor({0, 0, 0, 255}, size)) return false;
    m_sText = text;
    m_fPercent = percent;
    m_sFillPicture = fillPicture;
    m_sBoardPicture = boardPicture;
    m_fLabelGap = labelGap;

    m_pLabel = engine::TextLabel::create(text, "", kFontSize, {}, engine::HAlign::Center);
    if (!m_pLabel) return false;
    const engine::Size label = m_pLabel->getContentSize();
    m_pLabel->setPosition(label.width * 0.9f, size.height / 7 * 5 - label.height * 0.6f);
    addChild(m_pLabel);

    // The board picture itself stays invisible: it only gives the bars their place.
    if (engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(boardPicture)) {
        const engine::Vec2 labelAt = m_pLabel->getPosition();
        // labelGap is counted in caption widths, from the caption's right edge to the board's left
        // edge. With a caption 40 wide at x 36, a gap of 0.5 and a board 100 wide, the centre is
        // 36 + 40 + 50 = 126.
        board->setPosition(labelAt.x + label.width * (labelGap + 0.5f) + board->getContentSize().width * 0.5f,
                           labelAt.y);
        board->setOpacity(0);
        addChild(board);
        // The board bar is added before the fill bar so that the fill is drawn over it.
        m_pBoardBar = makeBar(boardPicture, board->getPosition(), this);
        m_pFillBar = makeBar(fillPicture, board->getPosition(), this);
    }
    setBoardPersent(1);
    setPersent(percent);
    return true;
}

void KORProgressBar::setPersent(float percent) {
    m_fPercent = percent > 1 ? kMaxPercent : percent;
    if (!m_pFillBar) return;
    // A move still under way is stopped first, otherwise two actions would set the percentage of
    // the same meter.
    m_pFillBar->stopAllActions();
    m_pFillBar->runAction(engine::ProgressAction::fromTo(1.0f, m_pFillBar->getPercentage(), m_fPercent * 100));
}

void KORProgressBar::setBoardPersent(float percent) {
    if (m_pBoardBar) m_pBoardBar->setPercentage(std::min(percent, 1.0f) * 100);
}

// Reads the meter and not m_fPercent, so during the one-second move it gives the value on screen,
// not the target.
float KORProgressBar::getPersent() const { return m_pFillBar ? m_pFillBar->getPercentage() / 100 : 0; }

void KORProgressBar::setFontColor(engine::Rgb color) {
    if (m_pLabel) m_pLabel->setColor(color);
}
