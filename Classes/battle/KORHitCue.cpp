/*
 * Draws red edges round the play area in two independent copies, one for the flash on a blow and
 * one for the low-life pulse. setLife drives both: it compares the new share with the last one to
 * detect a blow, and starts or stops the pulse as life crosses the threshold. Keeping two nodes
 * lets a flash fade out without disturbing the pulse beneath it.
 */
#include "battle/KORHitCue.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/render/ColorLayer.h"

namespace {

constexpr engine::Rgb kWoundRed{220, 30, 30};
// Each edge is three bands, the outer one strongest, so the red fades towards the middle.
constexpr float kBandWidth = 12;
constexpr uint8_t kBandAlpha[] = {200, 120, 50};
constexpr float kDesignWidth = 800, kDesignHeight = 480;
// A blow at full life flashes this bright; at no life the full opacity.
constexpr float kWeakestFlash = 110;
constexpr float kFlashSeconds = 0.45f;
constexpr float kPulseSeconds = 0.6f;
constexpr uint8_t kPulseHigh = 170, kPulseLow = 40;
constexpr int kFlashTag = 1;
constexpr float kSmallestDrop = 0.01f;

}  // namespace

KORHitCue* KORHitCue::create(engine::Vec2 origin) {
    auto* cue = new KORHitCue();
    if (!cue->initCue(origin)) {
        cue->release();
        return nullptr;
    }
    cue->autorelease();
    return cue;
}

bool KORHitCue::initCue(engine::Vec2 origin) {
    if (!init()) return false;
    m_pFlash = makeEdges(origin);
    m_pPulse = makeEdges(origin);
    // Creation fails unless both edges exist, so setLife and flash can use them without a null
    // check.
    return m_pFlash && m_pPulse;
}

engine::Node* KORHitCue::makeEdges(engine::Vec2 origin) {
    engine::Node* edges = engine::Node::create();
    if (!edges) return nullptr;
    // Lets one fade on this node dim all its strips together while each band keeps its relative
    // strength.
    edges->setCascadeOpacityEnabled(true);
    edges->setOpacity(0);
    edges->setVisible(false);
    for (int band = 0; band < 3; ++band) {
        const float inset = band * kBandWidth;
        const engine::Rgba color{kWoundRed.r, kWoundRed.g, kWoundRed.b, kBandAlpha[band]};
        const float w = kDesignWidth - 2 * inset, h = kDesignHeight - 2 * inset;
        // The upright sides are shortened by a band at both ends so that the corners do not
        // overlap and look darker. The outer band has 800 x 12 bars and 12 x 456 sides.
        const struct {
            float x, y, w, h;
        } sides[] = {{inset, inset, w, kBandWidth},
                     {inset, kDesignHeight - inset - kBandWidth, w, kBandWidth},
                     {inset, inset + kBandWidth, kBandWidth, h - 2 * kBandWidth},
                     {kDesignWidth - inset - kBandWidth, inset + kBandWidth, kBandWidth, h - 2 * kBandWidth}};
        for (const auto& side : sides) {
            engine::ColorLayer* strip = engine::ColorLayer::create(color, side.w, side.h);
            if (!strip) continue;
            strip->setPosition(origin.x + side.x, origin.y + side.y);
            edges->addChild(strip);
        }
    }
    addChild(edges);
    return edges;
}

void KORHitCue::setLife(float percent) {
    // The bar shows a full life as just under 100.
    if (percent < m_fLife - kSmallestDrop && percent >= 0) flash(percent);
    m_fLife = percent;
    const bool low = percent > 0 && percent <= kLowLifePercent;
    // Leaves a running pulse alone, so further blows at low life do not restart it. At 0 life low
    // is false and the pulse ends.
    if (low == isPulsing()) return;
    m_pPulse->stopAllActions();
    m_pPulse->setVisible(low);
    if (!low) return;
    m_pPulse->setOpacity(kPulseLow);
    m_pPulse->runAction(engine::Forever::create(engine::Sequence::create(
        {engine::Fade::to(kPulseSeconds, kPulseHigh), engine::Fade::to(kPulseSeconds, kPulseLow)})));
}

void KORHitCue::flash(float percent) {
    // Half life gives 110 + 145 x 0.5 = 182; no life gives 255.
    const float strength = kWeakestFlash + (255 - kWeakestFlash) * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
    // The old fade ends in a Hide, which would blank the new flash halfway if it kept running.
    m_pFlash->stopActionByTag(kFlashTag);
    m_pFlash->setVisible(true);
    m_pFlash->setOpacity(static_cast<uint8_t>(strength));
    engine::Action* fade = engine::Sequence::create({engine::Fade::to(kFlashSeconds, 0), engine::Hide::create()});
    fade->setTag(kFlashTag);
    m_pFlash->runAction(fade);
}
