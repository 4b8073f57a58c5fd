#pragma once
// One bomb of a carpet: waits its start delay, falls along a parabola from `start` to `target`,
// then explodes there and hurts every monster near the landing point.
#include "engine/render/Sprite.h"

class KORBomb : public engine::Sprite {
public:
    static constexpr const char* kFrame = "daoju4-youxijiemian.png";

    static KORBomb* create(float flightTime, engine::Vec2 start, engine::Vec2 target, float startDelay);
    bool initBomb(float flightTime, engine::Vec2 start, engine::Vec2 target, float startDelay);

    // Share of the fall done at flight share t: the bomb drops along t squared.
    static float getRate(float t) { return t * t; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    engine::Vec2 getTarget() const { return m_target; }
    bool hasExploded() const { return m_bExploded; }

    KORBomb() = default;

private:
    void explode();

    engine::Vec2 m_start;
    engine::Vec2 m_target;
    float m_fDx = 0;
    float m_fDy = 0;
    float m_fFlightTime = 1;
    float m_fFlightElapsed = 0;
    float m_fStartDelay = 0;
    bool m_bExploded = false;
};
