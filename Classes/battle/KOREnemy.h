#pragma once
// One monster of a floor: waits for its appearance, walks left to its stop position, queues for
// an attack slot of its lane, attacks the shield (while it stands) or the player, reacts to
// bullets (hurt, stun), may use a walking skill, and dies dropping gold.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/KORCharacter.h"
#include "data/KOREnemyData.h"
#include "data/KORSkillData.h"

namespace engine {
class SpriteFrame;
}
class KORFrostCover;
class KORPlayer;
class KORShield;

class KOREnemy : public KORCharacter {
public:
    static constexpr int kMonsterKinds = 15;
    static constexpr int kMaxWalkFrames = 8;
    static constexpr float kWalkFrameSeconds = 0.2f;

    // Null for an unknown kind or a kind without a record at the current floor's level.
    static KOREnemy* create(int monsterIndex, int lane, bool elite, bool fast);
    bool init(int monsterIndex, int lane, bool elite, bool fast);

    void runAttackFls() override;
    void stopAttackFls() override;
    void runSufferFls() override;
    void stopSufferFls() override;
    void runMoveFls() override { isMoving = true; }
    void stopMoveFls() override { isMoving = false; }
    void runDeadFls() override;
    void sufferDamage(KORCharacter* attacker) override;
    void sufferDamage(int damage) override;
    int getAttackDamage() override { return enemyData->getAtt(); }
    float getCrit() override { return 0; }
    int getDef() override { return enemyData->getDef(); }
    int getLife() override { return enemyData->getLife(); }
    int getGold() override { return enemyData->getDrop(); }
    float getPenetrate() override { return 0; }
    float getStunRate() override { return 0.5f; }

    void runStunFls();
    void stopStunFls();
    // Boss.
    bool getEnemyType() const { return monsterIndex > 3; }
    void addCurIndex();
    void useSkill();
    void speedUpSkill();
    void moveInsSkill();
    // Throws one projectile at the shield or the player.
    void weaponAttack(float delay);

    void update(float dt) override;

    // Takes the monster off the screen at once, with every projectile it still has in flight.
    void removeFromScreen();

    void setPlayer(KORPlayer* p) { player = p; }
    void setShield(KORShield* s) { shield = s; }
    void setHoldTime(float seconds) { holdTime = seconds; }
    // Frozen for `seconds`: it stands still under ice (a spawn's wait is a plain hold).
    void freeze(float seconds);
    float getHoldTime() const { return holdTime; }
    void setStunTime(float seconds) { stunTime = seconds; }

    int getMonsterIndex() const { return monsterIndex; }
    int getLane() const { return lane; }
    bool getIsElite() const { return isElite; }
    bool getIsFast() const { return isFast; }
    bool getIsMoving() const { return isMoving; }
    bool getIsAttacking() const { return isAttacking; }
    bool getIsSuffering() const { return isSuffering; }
    bool getIsStunned() const { return isStunned; }
    bool getIsSpeedUp() const { return isSpeedUp; }
    float getStopX() const { return stopX; }
    float getSpeedFactor() const { return speedFactor; }
    float getWalkDistance() const { return walkDistance; }
    float getAttackCooldown() const { return attackCooldown; }
    int getFrameIndex() const { return frameIndex; }
    int getProjectilesInFlight() const { return projectilesInFlight; }
    const KOREnemyData* getEnemyData() const { return enemyData.get(); }
    const KORSkillData* getSkillData() const { return skillData.get(); }

    // Kind tables.
    static int walkFrameCount(int monsterIndex);
    static float stepWeight(int monsterIndex, int frame);
    static const char* projectileFrame(int monsterIndex);

protected:
    ~KOREnemy() override;

private:
    KORCharacter* target() const;
    void showWalkFrame(int frame);
    void runDeadFlsCB();
    void landProjectile(engine::Node* projectile);

    int32_t monsterIndex = 0;
    bool isMoving = false;
    bool isSpeedUp = false;
    bool isAttacking = false;
    bool isSuffering = false;
    bool isStunned = false;
    bool isElite = false;
    bool isFast = false;
    float holdTime = 0;
    float stunTime = 0;
    float stopX = 0;
    float walkTime = 0;
    float speedFactor = 1.0f;
    int32_t frameIndex = 0;
    float walkDistance = 0;
    float attackTime = 0;
    float attackCooldown = 0;
    std::unique_ptr<KOREnemyData> enemyData;
    std::unique_ptr<KORSkillData> skillData;
    engine::Sprite* deadEffect = nullptr;  // child
    KORFrostCover* frostCover = nullptr;   // child
    int32_t lane = 0;
    engine::Sprite* projectile = nullptr;  // the last one thrown, a child of the layer
    KORPlayer* player = nullptr;
    KORShield* shield = nullptr;
    int32_t projectilesInFlight = 0;

    std::array<engine::SpriteFrame*, kMaxWalkFrames> walkFrames{};  // retained
    std::vector<engine::Node*> flyingProjectiles;                    // children of the layer
};
