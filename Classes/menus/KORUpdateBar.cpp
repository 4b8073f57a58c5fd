/*
 * Builds a caption with two horizontal meters laid over each other at one spot to its right, the
 * board added before the fill. Callers pass fractions, which are scaled to the meters' 0 to 100.
 * The board jumps to its value, while the fill is animated towards its own. Either meter may be
 * null when its picture yields no sprite, so each use checks for that, and the caption alone still
 * counts as success.
 */
#include "menus/KORUpdateBar.h"

#include <algorithm>

#include "engine/core/ProgressAction.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"

namespace {

engine::ProgressMeter* horizontalBar(const std::string& picture, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(picture);
    engine::ProgressMeter* bar = sprite ? engine::ProgressMeter::create(sprite) : nullptr;
    if (!bar) return nullptr;
    bar->setType(engine::ProgressType::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(at);
    return bar;
}

}  // namespace

KORUpdateBar* KORUpdateBar::create(const std::string& text, float percent, engine::Size size,
                                   const std::string& fillPicture, const std::string& boardPicture, float labelGap) {
    return engine::makeAutoreleased<KORUpdateBar>(text, percent, size, fillPicture, boardPicture, labelGap);
}

bool KORUpdateBar::init(const std::string& text, float percent, engine::Size size, const std::string& fillPicture,
                        const std::string& boardPicture, float labelGap) {
    setContentSize(size);
    m_pLabel = engine::TextLabel::create(text, "", 17, {}, engine::HAlign::Center);
    if (!m_pLabel) return false;
    const engine::Size label = m_pLabel->getContentSize();
    m_pLabel->setPosition(label.width * 0.9f, size.height / 7 * 5 - label.height * 0.6f);
    addChild(m_pLabel);
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(boardPicture);
    const float boardWidth = board ? board->getContentSize().width : 0;
    // The bar's centre, built up from the caption's centre. With a caption 100 wide at x 90, a gap
    // of 0.2 and a board 200 wide it is 90 + 70 + 100 = 260, so the bar starts at 160, 20 past the
    // caption's right edge at 140.
    const engine::Vec2 at{m_pLabel->getPosition().x + label.width * (labelGap + 0.5f) + boardWidth * 0.5f,
                          m_pLabel->getPosition().y};
    m_pBoardBar = horizontalBar(boardPicture, at);
    m_pFillBar = horizontalBar(fillPicture, at);
    if (m_pBoardBar) addChild(m_pBoardBar);
    if (m_pFillBar) addChild(m_pFillBar);
    setBoardPersent(1);
    setPersent(percent);
    return true;
}

float KORUpdateBar::barLeft() const {
    if (!m_pBoardBar) return 0;
    return m_pBoardBar->getPosition().x - m_pBoardBar->getContentSize().width * 0.5f;
}

void KORUpdateBar::fitBar(float left, float right) {
    for (engine::ProgressMeter* bar : {m_pBoardBar, m_pFillBar}) {
        if (!bar) continue;
        const float width = bar->getContentSize().width;
        // A bar 200 wide between 50 and 150 gets scale 0.5 and centre 100. Between 50 and 350 it
        // keeps scale 1 and centre 150, so spare room stays on the right.
        const float scale = width > 0 ? std::min(1.0f, (right - left) / width) : 1.0f;
        bar->setScaleX(scale);
        bar->setPosition(left + width * scale * 0.5f, bar->getPosition().y);
    }
}

void KORUpdateBar::setPersent(float percent) {
    m_fPercent = percent > 1 ? kFullFill : percent;
    if (!m_pFillBar) return;
    // A fill still running is dropped first, or two animations would drive the same meter.
    m_pFillBar->stopAllActions();
    m_pFillBar->runAction(engine::ProgressAction::to(kFillSeconds, m_fPercent * 100));
}

void KORUpdateBar::setBoardPersent(float percent) {
    if (m_pBoardBar) m_pBoardBar->setPercentage(std::min(percent, 1.0f) * 100);
}

// During the animation this is the value on screen, not the target.
float KORUpdateBar::getPersent() const { return m_pFillBar ? m_pFillBar->getPercentage() / 100 : 0; }

float KORUpdateBar::getBoardPersent() const { return m_pBoardBar ? m_pBoardBar->getPercentage() / 100 : 0; }
