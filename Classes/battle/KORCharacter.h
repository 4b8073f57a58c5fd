#pragma once
// The common base of the player, the monsters and the shield fighter: the blows they trade, the
// stats they report, and the feedback every fighter shows alike (the floating damage number,
// the hit spark and the ground shadow).
#include <cstdint>

#include "engine/render/Sprite.h"

namespace engine {
class GlyphLabel;
}

class KORCharacter : public engine::Sprite {
public:
    // Hit spark kinds.
    static constexpr int kSparkOnPlayer = 0;
    static constexpr int kSparkOnMonster = 1;
    static constexpr int kSparkOnShield = 2;

    virtual void runAttackFls() = 0;
    virtual void stopAttackFls() = 0;
    virtual void runSufferFls() = 0;
    virtual void stopSufferFls() = 0;
    virtual void runMoveFls() = 0;
    virtual void stopMoveFls() = 0;
    virtual void runDeadFls() = 0;
    // A blow from `attacker`, worked out with the victim's own rule.
    virtual void sufferDamage(KORCharacter* attacker) = 0;
    virtual void sufferDamage(int damage) = 0;
    // One blow's damage; the player rolls its critical hit here and sets isCrit.
    virtual int getAttackDamage() = 0;
    virtual float getCrit() = 0;
    virtual int getDef() = 0;
    virtual int getLife() = 0;
    virtual int getGold() = 0;
    virtual float getPenetrate() = 0;
    virtual float getStunRate() = 0;

    // The floating number over the fighter's head: "!n" for a critical hit (bigger), "-n" else.
    void runNumber(int value, bool crit);
    void addChShadow(float ax, float ay);
    void showSufferFuck(int kind);

    int getLeftLifeValue() const { return leftLife; }
    bool getIsCrit() const { return isCrit; }
    int getAttackKind() const { return attackKind; }
    // The newest number still floating, or null.
    engine::GlyphLabel* getNumberLabel() const { return numberLabel; }

protected:
    KORCharacter() = default;

    // Removes one finished number label (each label goes on its own).
    void runNubmerCallback(engine::Node* label);

    int32_t leftLife = 0;
    engine::GlyphLabel* numberLabel = nullptr;
    bool isCrit = false;
    int32_t attackKind = -1;
};
