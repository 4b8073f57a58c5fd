#pragma once
// One pooled bullet: flies right at a constant speed, steps through its four pictures, and goes
// back to the pool when it hits or leaves the play area.
#include <cstdint>

#include "engine/render/Sprite.h"

class KORBullet : public engine::Sprite {
public:
    static constexpr float kSpeed = 666;            // units per second
    static constexpr float kFrameInterval = 0.14f;  // s per picture
    static constexpr int kFrameCount = 4;

    static KORBullet* create();
    bool init() override;

    // Picks the picture set from the profile's weapon and shows its frame 1.
    void setCurrentWeapon();
    void runFlyFls() { isFlying = true; }
    // The hit: the bullet vanishes and, on the next action step, leaves its parent reset.
    void runExpFls();
    void refreshInit();
    // Back to a fresh idle bullet at once: no pending hit callback, no parent, reset.
    void recycle();

    void update(float dt) override;
    void onEnter() override;

    bool getIsFlying() const { return isFlying; }
    int getBulletKind() const { return bulletKind; }
    int getBulletFrame() const { return bulletFrame; }
    engine::Sprite* getExplodeSprite() const { return explodeSprite; }

    // The picture set for a 0-based weapon index.
    static int kindOfWeapon(int weaponId);
    static const char* frameName(int kind, int frame);

private:
    void runExpCB();
    void showFrame(int frame);

    bool isFlying = false;
    float frameTime = 0;
    int32_t bulletFrame = 0;
    int32_t bulletKind = 0;
    engine::Sprite* explodeSprite = nullptr;  // child
};
