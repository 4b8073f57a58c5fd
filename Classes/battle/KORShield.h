#pragma once
// The barrier in front of the player. Hidden until the shield button raises it at full strength;
// while it stands every monster aims at it. It breaks when its strength runs out.
#include <cstdint>
#include <string>

#include "battle/KORCharacter.h"

class KORShield : public KORCharacter {
public:
    // Shows `frameName` and starts hidden; null when the frame or the record is missing.
    static KORShield* createWithSpriteFrameName(const std::string& frameName);
    bool init(const std::string& frameName);

    void runShowFls();

    void runAttackFls() override {}
    void stopAttackFls() override {}
    void runSufferFls() override {}
    void stopSufferFls() override {}
    void runMoveFls() override {}
    void stopMoveFls() override {}
    void runDeadFls() override;
    void sufferDamage(KORCharacter* attacker) override;
    void sufferDamage(int damage) override;
    int getAttackDamage() override { return 0; }
    float getCrit() override { return 0; }
    int getDef() override { return 0; }
    int getLife() override { return maxLife; }
    int getGold() override { return 0; }
    float getPenetrate() override { return 0; }
    float getStunRate() override { return 0; }

    bool getIsBroken() const { return isBroken; }
    int getLeftLife() const { return leftLife; }
    int getShieldId() const { return shieldId; }

private:
    bool isBroken = false;
    int32_t shieldId = 0;
    int32_t shieldLevel = 0;
    int32_t maxLife = 0;
};
