/*
 * Runs the player's character: firing and reloading, taking blows, dying, reviving and healing.
 * The gun, the lying body and the revival effect are siblings on the player's layer, so initWeapon
 * and initDeadFls have to run once the player has a parent. update refills the gun while the
 * player is not firing; blows lower leftLife and lead to a flinch or to runDeadFls, which ends by
 * offering a revival, and runRebornFls brings the player back. The flags isDead, isSuffering and
 * isGodMode decide which of these steps may run.
 */
#include "battle/KORPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "battle/KOREnemyManager.h"
#include "battle/KORWeapon.h"
#include "common/KORBattleView.h"
#include "common/KORLayout.h"
#include "data/KORXMLReader.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/Flipbook.h"
#include "engine/render/FrameCatalog.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDFlashManager.h"

namespace {
struct Look {
    const char* body[2];
    const char* hand[2][2];  // hand kind, frame
    const char* floor;
    float floorDy;
};
// Indexed by character id, so the order of the rows must match the ids.
constexpr Look kLooks[KORPlayer::kCharacters] = {
    {{"man-shoot-001.png", "man-shoot-002.png"},
     {{"man-shoot-001a.png", "man-shoot-002a.png"}, {"man-shoot-001b.png", "man-shoot-002b.png"}},
     "man-die-001.png", -3},
    {{"woman-shoot-001.png", "woman-shoot-002.png"},
     {{"woman-shoot-001a.png", "woman-shoot-002a.png"}, {"woman-shoot-001b.png", "woman-shoot-002b.png"}},
     "woman-die-001.png", -5},
    {{"strong-shoot-001.png", "strong-shoot-002.png"},
     {{"strong-shoot-001a.png", "strong-shoot-002a.png"}, {"strong-shoot-001b.png", "strong-shoot-002b.png"}},
     "strong-die-001.png", 0},
    {{"lolita-shoot-001.png", "lolita-shoot-002.png"},
     {{"lolita-shoot-001a.png", "lolita-shoot-002a.png"}, {"lolita-shoot-001b.png", "lolita-shoot-002b.png"}},
     "lolita-die-001.png", 0},
    {{"captain-shoot-001.png", "captain-shoot-002.png"},
     {{"captain-shoot-001a.png", "captain-shoot-002a.png"}, {"captain-shoot-001b.png", "captain-shoot-002b.png"}},
     "captain-die-001.png", -13},
};
// How far each gun sits back into the hands.
constexpr float kWeaponDx[7] = {-20, -10, -12, -7, -12, -6, -18};
constexpr const char* kHealFrame = "huifu-001.png";
constexpr int kHandZ = 99;
constexpr int kHealZ = 100;
constexpr int kWeaponZ = 17;
constexpr int kFloorBodyZ = 500;
constexpr int kRebornZ = 501;
// Floors count from 0 in the profile, so this is the second floor.
constexpr int kBombHintFloor = 1;

int handKindOf(int weaponId) { return weaponId == 0 || weaponId == 3 || weaponId == 6 ? 1 : 0; }
}  // namespace


// Any frame other than 0 picks the second picture. The id is not checked here; init has already
// refused ids outside the table.
const char* KORPlayer::bodyFrame(int id, int frame) { return kLooks[id].body[frame != 0]; }
const char* KORPlayer::handFrame(int id, int kind, int frame) { return kLooks[id].hand[kind != 0][frame != 0]; }

KORPlayer* KORPlayer::create(int characterId, int weaponId) {
    return engine::makeAutoreleased<KORPlayer>(characterId, weaponId);
}

bool KORPlayer::init(int character, int gun) {
    // Must come first, since the character and weapon numbers index the tables of looks and gun
    // offsets below.
    if (character < 0 || character >= kCharacters || gun < 0 || gun >= 7) {
        engine::log::write("KORPlayer: no character %d with weapon %d", character, gun);
        return false;
    }
    characterId = character;
    weaponId = gun;
    handKind = handKindOf(gun);
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    weaponLevel = profile->getWeaponLVLById(gun);
    characterLevel = profile->getCharLVLById(character);
    // The profile counts characters and levels from 0, the records from 1.
    characterData = KORXMLReader::getInstance()->getCharacterData(character + 1, characterLevel + 1);
    if (!characterData) {
        engine::log::write("KORPlayer: no record for character %d level %d", character, characterLevel);
        return false;
    }
    leftLife = characterData->getLife();

    engine::SpriteFrame* body = engine::FrameCatalog::shared().getFrame(bodyFrame(character, 0));
    if (!body || !initWithSpriteFrame(body)) return false;
    scheduleUpdate();
    if (getParent()) initWeapon();
    handSprite = engine::Sprite::createWithSpriteFrameName(handFrame(character, handKind, 0));
    // An empty sprite stands in for a missing picture, so the later code can use handSprite
    // without a null check.
    if (!handSprite) handSprite = engine::Sprite::create();
    handSprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(handSprite, kHandZ);
    if (getParent()) initDeadFls();
    addChShadow(0.5f, 0.25f);
    return true;
}

void KORPlayer::initWeapon() {
    engine::Node* layer = getParent();
    // Does nothing before the player is on a layer or once a gun exists, so calling it again is
    // harmless.
    if (!layer || weapon) return;
    weapon = KORWeapon::create(weaponId, weaponLevel);
    if (!weapon) return;
    layer->addChild(weapon, kWeaponZ);
    const engine::Rect box = getBoundingBox();
    const engine::Size gun = weapon->getContentSize();
    // For a player 80 wide with its left edge at 100 and weapon 1 with a gun 60 wide, x is 100 +
    // 80 + 27 - 10 = 197.
    weapon->setPosition(box.minX() + getContentSize().width + 0.45f * gun.width + kWeaponDx[weaponId],
                        box.minY() + 0.5f * gun.height);
}

void KORPlayer::initDeadFls() {
    engine::Node* layer = getParent();
    if (!layer || deadSprite) return;
    const engine::Rect box = getBoundingBox();
    deadSprite = engine::Sprite::createWithSpriteFrameName(kLooks[characterId].floor);
    if (!deadSprite) deadSprite = engine::Sprite::create();
    const engine::Size lying = deadSprite->getContentSize();
    deadSprite->setPosition(box.minX() + 0.5f * lying.width, box.minY() + 0.5f * lying.height + kLooks[characterId].floorDy);
    deadSprite->setVisible(false);
    // On the layer rather than on the player, because runDeadFls hides the player and its children
    // would vanish with it. The heal effect below is a child and does vanish.
    layer->addChild(deadSprite, kFloorBodyZ);

    healSprite = engine::Sprite::createWithSpriteFrameName(kHealFrame);
    if (!healSprite) healSprite = engine::Sprite::create();
    healSprite->setPosition(getContentSize().width * 0.5f, healSprite->getContentSize().height * 0.5f);
    healSprite->setVisible(false);
    addChild(healSprite, kHealZ);

    rebornSprite = engine::Sprite::create();
    rebornSprite->setPosition(deadSprite->getPosition().x, deadSprite->getPosition().y * 1.5f);
    rebornSprite->setVisible(false);
    layer->addChild(rebornSprite, kRebornZ);
}

// --- Firing -----------------------------------------------------------------------------------

void KORPlayer::runAttackFls() {
    isAttacking = true;
    if (getIsNeedBullet()) {
        engine::Scene* scene = engine::Stage::instance().getRunningScene();
        KORBattleView* view = KORBattleView::running();
        // Skipped while an overlay is already open, so offers do not pile up.
        if (scene && view && !scene->getChildByTag(kor_layout::kOverlayTag)) {
            if (ZDEncrypt::getInstance()->getCurChapterLvl() == kBombHintFloor) {
                view->addFingerAtBomb();
            } else {
                view->pauseAllSchedule();
                // offerCount alternates between the two forms of the offer, beginning with true.
                view->addBulletOffer(offerCount % 2 == 0);
                ++offerCount;
            }
        }
    }
    // Checked again after the count above, so an empty gun makes no shot.
    if (weapon && weapon->getBulletCount() >= 1) shotABullet();
}

bool KORPlayer::getIsNeedBullet() {
    if (!weapon || weapon->getBulletCount() <= 0) {
        if (KORBattleView* view = KORBattleView::running()) view->blinkWeaponButton();
        ++emptyShotCount;
    } else {
        emptyShotCount = 0;
    }
    // Three empty tries in a row only blink the button; the fourth returns true and starts the
    // count afresh. Any try with a bullet in the gun also resets it.
    if (emptyShotCount <= 3) return false;
    emptyShotCount = 0;
    engine::log::write("Need Bullet!!!!!");
    return true;
}

void KORPlayer::showShotFrame(int frame) {
    setSpriteFrame(bodyFrame(characterId, frame));
    handSprite->setSpriteFrame(handFrame(characterId, handKind, frame));
}

void KORPlayer::shotABullet() {
    shotIndex = (shotIndex + 1) % 2;
    // During a flinch the hurt animation owns the body picture; shotIndex still moves on, and
    // stopSufferFls picks it up.
    if (!isSuffering) showShotFrame(shotIndex);
    if (weapon) weapon->attackFls(shotIndex);
}

void KORPlayer::stopAttackFls() {
    isAttacking = false;
    shotIndex = 0;
    reloadTime = 0;
    showShotFrame(0);
    if (weapon) weapon->attackFls(0);
}

void KORPlayer::update(float dt) {
    if (isDead || isPaused) return;
    if (!isAttacking) {
        reloadTime += dt;
        if (reloadTime > kReloadDelay) {
            // The first refill waits for kReloadDelay; taking off only kReloadStep makes the
            // following ones come one step apart. stopAttackFls zeroes the time, so the full wait
            // applies after each burst.
            reloadTime -= kReloadStep;
            if (weapon) weapon->incBulletCnt();
        }
    }
    updateLeftBullet();
}

void KORPlayer::updateLeftBullet() {
    // An empty clip size would divide by zero. The cast below keeps the fraction: 3 of 12 bullets
    // shows 25.
    if (!weapon || weapon->getClipSize() <= 0) return;
    if (KORBattleView* view = KORBattleView::running())
        view->setWeaponPercentage(static_cast<float>(weapon->getBulletCount()) / weapon->getClipSize() * 100);
}

void KORPlayer::fullBullet() {
    if (weapon) weapon->fullBullet();
}

// --- Stats ----------------------------------------------------------------------------------------

int KORPlayer::getAttackDamage() {
    isCrit = false;
    const long r = lrand48() % 1000;
    int multiplier = 1;
    // The record's value is in thousandths on top of a basic 100: a crit of 50 succeeds for r
    // below 150, a 15% chance. isCrit keeps the result of the latest roll.
    if (r < characterData->getCrit() + 100) {
        isCrit = true;
        multiplier = 2;
    }
    const int attack = weapon ? weapon->getAttack() : 0;
    // Harm is a bonus in thousandths: harm 500 and attack 30 give 45, or 90 on a critical hit.
    return static_cast<int>(multiplier * (characterData->getHarm() / 1000.0 + 1) * attack);
}

float KORPlayer::getCrit() {
    float crit = characterData->getCrit() / 1000.0f + 0.1f;
    for (int slot = 0; weapon && slot < 3; ++slot)
        if (KORSkillData* skill = weapon->getSkillById(slot); skill && skill->getEffect() == 1)
            return crit + skill->getParam() / 100.0f;
    return crit;
}

float KORPlayer::getPenetrate() {
    for (int slot = 0; weapon && slot < 3; ++slot)
        if (KORSkillData* skill = weapon->getSkillById(slot); skill && skill->getEffect() == 2)
            return skill->getParam() / 100.0f;
    return 0;
}

// --- Blows ------------------------------------------------------------------------------------------

void KORPlayer::sufferDamage(KORCharacter* attacker) {
    if (leftLife < 1 || isGodMode || KOREnemyManager::getInstance()->isFloorDecided()) return;
    const int a = attacker->getAttackDamage();
    // f runs from 0.90 to 1.09, so an attack of 100 costs between 72 and 87 life.
    const double f = 0.9 + (lrand48() % 20) * 0.01;
    if (attacker->getAttackKind() == 0) showSufferFuck(kSparkOnPlayer);
    sufferDamage(static_cast<int>(a * 0.8 * f));
}

void KORPlayer::sufferDamage(int damage) {
    if (leftLife <= 0 || isGodMode || KOREnemyManager::getInstance()->isFloorDecided()) return;
    // Life may drop below 0 here, so death is tested as less than 1 rather than as exactly 0.
    leftLife -= damage;
    runNumber(damage, false);
    updateLeftLife();
    if (leftLife < 1) runDeadFls();
    else runSufferFls();
}

void KORPlayer::runSufferFls() {
    // Three of ten values pass, so about 30% of the blows that do not kill cause a flinch.
    const bool flinch = lrand48() % 10 <= 2;
    if (!flinch || isSuffering) return;
    engine::Flipbook* hurt = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashSuffer, characterId, false);
    if (!hurt) return;
    ZDAudio::playEffectPlayerSuffer(characterId);
    // Set only once the animation is known to exist, because its closing callback is what clears
    // the flag and shows the hands again.
    isSuffering = true;
    handSprite->setVisible(false);
    runAction(engine::Sequence::create({hurt, engine::CallFunc::create([this] { stopSufferFls(); })}));
}

void KORPlayer::stopSufferFls() {
    setSpriteFrame(bodyFrame(characterId, shotIndex));
    handSprite->setVisible(true);
    isSuffering = false;
    updateLeftLife();
}

void KORPlayer::updateLeftLife() {
    if (KORBattleView* view = KORBattleView::running()) view->updateCurHealBar();
}

// Caps life at the record's maximum but sets no lower bound.
void KORPlayer::setLeftLife(int life) { leftLife = std::min(life, characterData->getLife()); }

// --- Death, revive, heal -------------------------------------------------------------------------------

void KORPlayer::runDeadFls() {
    if (isDead) return;
    engine::Flipbook* dying = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashDead, characterId, false);
    ZDAudio::playEffectPlayerDead(characterId);
    isDead = true;
    handSprite->setVisible(false);
    setVisible(false);
    // The gun stands beside the player on the layer; it falls with its owner.
    if (weapon) weapon->setVisible(false);
    if (!deadSprite) {
        // Without a lying body or a death animation the callback is called directly, so the
        // revival offer still comes.
        runDeadFlsCB();
        return;
    }
    deadSprite->setVisible(true);
    if (!dying) {
        runDeadFlsCB();
        return;
    }
    deadSprite->runAction(engine::Sequence::create({dying, engine::CallFunc::create([this] { runDeadFlsCB(); })}));
}

void KORPlayer::runDeadFlsCB() {
    // Keeps the offer from being opened twice for one death; runRebornCB clears the flag for the
    // next.
    if (isRebornShown) return;
    isRebornShown = true;
    addRebornFg();
}

void KORPlayer::addRebornFg() {
    if (KORBattleView* view = KORBattleView::running()) view->addFgRebornLayer();
}

void KORPlayer::runRebornFls() {
    // Blows are blocked before the animation starts, since life is refilled only in runRebornCB.
    // isDead stays true until then, so update does no reloading meanwhile.
    isGodMode = true;
    fullBullet();
    if (KORBattleView* view = KORBattleView::running()) view->runWeaponFresh(1.5f);
    engine::Flipbook* revive = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashReborn, 0, false);
    if (!rebornSprite || !revive) {
        runRebornCB();
        return;
    }
    rebornSprite->setVisible(true);
    rebornSprite->runAction(engine::Sequence::create({revive, engine::CallFunc::create([this] { runRebornCB(); })}));
}

void KORPlayer::runRebornCB() {
    isDead = false;
    isRebornShown = false;
    leftLife = characterData->getLife();
    shotIndex = 0;
    if (rebornSprite) rebornSprite->setVisible(false);
    handSprite->setVisible(true);
    setVisible(true);
    if (weapon) weapon->setVisible(true);
    if (deadSprite) deadSprite->setVisible(false);
    setSpriteFrame(bodyFrame(characterId, 0));
    updateLeftLife();
    // The protection is timed from the end of the revival, so the player gets the full kGodSeconds
    // after standing up.
    scheduleOnce([this](float) { isGodMode = false; }, "god_mode_off", kGodSeconds);
}

void KORPlayer::runHealFls(int kind) {
    healKind = kind;
    // The life is added at once and does not wait for the animation: 90 of 100 with kind 0 becomes
    // 100, not 110.
    setLeftLife(leftLife + (kind == 0 ? 20 : 50));
    updateLeftLife();
    engine::Flipbook* heal = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashHeal, 0, false);
    if (!healSprite || !heal) {
        // healKind is -1 when no heal animation is playing, so it is reset here as well as at the
        // end of the sequence.
        healKind = -1;
        return;
    }
    healSprite->setVisible(true);
    healSprite->runAction(engine::Sequence::create({heal, engine::Hide::create(), engine::CallFunc::create([this] {
                                                        healKind = -1;
                                                    })}));
}
