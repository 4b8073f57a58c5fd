/*
 * Drives a bomb from its start delay through its fall to the blast. Per-frame updates count down
 * the delay, then place the sprite from elapsed flight time, and at full time hand over to the
 * explosion, which reports the target point to the battle scene and removes the sprite. The
 * exploded flag keeps a bomb that re-enters the scene from falling again.
 */
#include "battle/KORBomb.h"

#include <cmath>

#include "battle/KORSceneGame.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Flipbook.h"
#include "shell/ZDAudio.h"
#include "shell/ZDFlashManager.h"

KORBomb* KORBomb::create(float flightTime, engine::Vec2 start, engine::Vec2 target, float startDelay) {
    auto* bomb = new KORBomb();
    if (!bomb->initBomb(flightTime, start, target, startDelay)) {
        bomb->release();
        return nullptr;
    }
    bomb->autorelease();
    return bomb;
}

bool KORBomb::initBomb(float flightTime, engine::Vec2 start, engine::Vec2 target, float startDelay) {
    if (!initWithSpriteFrame(engine::FrameCatalog::shared().getFrame(kFrame))) return false;
    m_start = start;
    m_target = target;
    m_fDx = target.x - start.x;
    m_fDy = target.y - start.y;
    m_fFlightTime = flightTime;
    m_fStartDelay = startDelay;
    setRotation(90);
    setAnchorPoint({0.5f, 1});
    setPosition(start);
    return true;
}

void KORBomb::onEnter() {
    engine::Sprite::onEnter();
    if (!m_bExploded) scheduleUpdate();
}

void KORBomb::onExit() {
    unscheduleUpdate();
    engine::Sprite::onExit();
}

void KORBomb::update(float dt) {
    if (m_fStartDelay > 0) {
        m_fStartDelay -= dt;
        return;
    }
    m_fFlightElapsed += dt;
    if (m_fFlightElapsed >= m_fFlightTime) {
        unscheduleUpdate();
        explode();
        return;
    }
    // A flight time of 0 never reaches this division, because the check above has already exploded
    // the bomb. It also keeps t below 1, inside the domain of asin.
    const float t = m_fFlightElapsed / m_fFlightTime;
    setPosition(m_start.x + t * m_fDx, m_start.y + getRate(t) * m_fDy);
    // The nose turns from 90 degrees at t = 0 towards 162 at t = 1; at t = 0.5, asin gives 30
    // degrees, times 0.8 is 24, so 114.
    setRotation(static_cast<float>(std::asin(t) / 3.1415926535 * 0.5 * 360 * 0.8 + 90));
}

void KORBomb::explode() {
    m_bExploded = true;
    engine::Flipbook* blast = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashBomb, 0, false);
    if (!blast) return;
    // The blow is centred on m_target, since the last update returns before moving the sprite
    // there.
    if (auto* scene = dynamic_cast<KORSceneGame*>(engine::Stage::instance().getRunningScene())) scene->useBomb(m_target);
    ZDAudio::playEffectToolBomb();
    runAction(engine::Sequence::create({blast, engine::RemoveSelf::create()}));
}
