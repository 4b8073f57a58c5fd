#pragma once
// The player's fighter on the left of the cabin: body and hand in two shooting frames, one
// bullet per press of the fire button, a clip that refills while the button is up, blows taken,
// death, revive (with 3 s of invulnerability afterwards) and heals.
#include <cstdint>
#include <memory>

#include "battle/KORCharacter.h"
#include "data/KORCharacterData.h"

class KORWeapon;

class KORPlayer : public KORCharacter {
public:
    static constexpr int kCharacters = 5;
    static constexpr float kReloadDelay = 0.7f;  // s after the release before the first bullet
    static constexpr float kReloadStep = 0.2f;   // s between the next ones
    static constexpr float kGodSeconds = 3.0f;

    // Null for an unknown character or a missing record.
    static KORPlayer* create(int characterId, int weaponId);
    bool init(int characterId, int weaponId);

    // Both need the player on its layer: the gun, the body on the floor and the effect carriers
    // live beside it.
    void initWeapon();
    void initDeadFls();

    void runAttackFls() override;
    void stopAttackFls() override;
    void runSufferFls() override;
    void stopSufferFls() override;
    void runMoveFls() override {}
    void stopMoveFls() override {}
    void runDeadFls() override;
    void sufferDamage(KORCharacter* attacker) override;
    void sufferDamage(int damage) override;
    int getAttackDamage() override;
    float getCrit() override;
    int getDef() override { return 0; }
    int getLife() override { return characterData->getLife(); }
    int getGold() override { return characterData->getProfit(); }
    float getPenetrate() override;
    float getStunRate() override { return 0; }

    void shotABullet();
    bool getIsNeedBullet();
    void updateLeftBullet();
    void updateLeftLife();
    int getLeftLife() const { return leftLife; }
    // Never above the character's full life.
    void setLeftLife(int life);
    void fullBullet();
    void runHealFls(int kind);
    void runRebornFls();
    void addRebornFg();

    void update(float dt) override;

    KORWeapon* getWeapon() const { return weapon; }
    int getCharacterId() const { return characterId; }
    int getShotIndex() const { return shotIndex; }
    bool getIsAttacking() const { return isAttacking; }
    bool getIsSuffering() const { return isSuffering; }
    bool getIsDead() const { return isDead; }
    void setIsDead(bool dead) { isDead = dead; }
    bool getIsGodMode() const { return isGodMode; }
    bool getIsPaused() const { return isPaused; }
    void setIsPaused(bool paused) { isPaused = paused; }
    int getHealKind() const { return healKind; }
    int getEmptyShotCount() const { return emptyShotCount; }
    engine::Sprite* getHandSprite() const { return handSprite; }
    engine::Sprite* getDeadSprite() const { return deadSprite; }
    engine::Sprite* getRebornSprite() const { return rebornSprite; }
    engine::Sprite* getHealSprite() const { return healSprite; }

    // The quick offers a run of empty presses has opened in this battle (even: clip, odd: tools).
    int getOfferCount() const { return offerCount; }

    static const char* bodyFrame(int characterId, int frame);
    static const char* handFrame(int characterId, int handKind, int frame);

private:
    void showShotFrame(int frame);
    void runDeadFlsCB();
    void runRebornCB();

    KORWeapon* weapon = nullptr;  // child of the player's parent
    int32_t characterId = 0;
    int offerCount = 0;
    int32_t weaponId = 0;
    int32_t handKind = 0;
    int32_t weaponLevel = 0;
    int32_t characterLevel = 0;
    engine::Sprite* handSprite = nullptr;    // child
    engine::Sprite* deadSprite = nullptr;    // child of the player's parent
    engine::Sprite* rebornSprite = nullptr;  // child of the player's parent
    engine::Sprite* healSprite = nullptr;    // child
    std::unique_ptr<KORCharacterData> characterData;
    int32_t shotIndex = 0;
    bool isAttacking = false;
    bool isSuffering = false;
    bool isDead = false;
    bool isRebornShown = false;
    int32_t healKind = -1;
    float reloadTime = 0;
    bool isGodMode = false;
    bool isPaused = false;
    int32_t emptyShotCount = 0;
};
