#pragma once
// The player's gun: its record and skills, the clip, the muzzle flash, and the shot that takes a
// bullet from the pool.
#include <array>
#include <cstdint>
#include <memory>

#include "data/KORSkillData.h"
#include "data/KORWeaponData.h"
#include "engine/render/Sprite.h"

class KORBulletManager;

class KORWeapon : public engine::Sprite {
public:
    static constexpr int kWeaponKinds = 7;

    // Null for an unknown weapon index or a missing record.
    static KORWeapon* create(int weaponId, int weaponLevel);
    bool init(int weaponId, int weaponLevel);

    int getAttack() const;
    int getRate() const;
    // Slot 0..2, null when empty.
    KORSkillData* getSkillById(int slot) const;
    // Shows shooting frame `shotIndex`; frame 1 also fires a bullet.
    void attackFls(int shotIndex);
    bool incBulletCnt();
    bool decBulletCnt();
    void fullBullet() { bulletCount = clipSize; }

    int getBulletCount() const { return bulletCount; }
    int getClipSize() const { return clipSize; }
    int getWeaponId() const { return weaponId; }
    int getFlashIndex() const { return flashIndex; }
    engine::Sprite* getFlashSprite() const { return flashSprite; }
    // Where bullets and the flash leave the gun, in the gun's own space.
    engine::Vec2 muzzle() const;

    static const char* frameName(int weaponId, int frame);

private:
    KORBulletManager* bulletManager = nullptr;
    std::unique_ptr<KORWeaponData> weaponData;
    std::array<std::unique_ptr<KORSkillData>, 3> skills;
    engine::Sprite* flashSprite = nullptr;  // child
    int32_t flashIndex = 0;
    int32_t weaponId = 0;
    int32_t weaponLevel = 0;
    int32_t bulletCount = 0;
    int32_t clipSize = 0;
};
