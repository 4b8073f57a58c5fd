#pragma once
// The player's wounds on screen: a red flash at the edges of the play area on every blow, the
// stronger the lower the life, and a slow red pulse there while life is low.
#include "engine/core/Node.h"

class KORHitCue : public engine::Node {
public:
    // Life at or below this share (percent) pulses.
    static constexpr float kLowLifePercent = 30;

    // Covers the design frame whose bottom-left corner is at `origin`.
    static KORHitCue* create(engine::Vec2 origin);
    bool initCue(engine::Vec2 origin);

    // The life bar moved to `percent`; a drop is a blow.
    void setLife(float percent);
    bool isPulsing() const { return m_pPulse && m_pPulse->isVisible(); }
    float getFlashOpacity() const { return m_pFlash ? m_pFlash->getOpacity() : 0; }

private:
    engine::Node* makeEdges(engine::Vec2 origin);
    void flash(float percent);

    engine::Node* m_pFlash = nullptr;  // child
    engine::Node* m_pPulse = nullptr;  // child
    float m_fLife = 100;
};
