/*
 * Runs one monster from spawn to death through a set of flags that update tests in a fixed order:
 * hold, stun, attack, stop line, walking. Timed steps such as hurt, attack and death run as
 * actions whose closing callback changes the flags back or finishes the job, so an action that is
 * dropped midway leaves its flag set. Blows come in through sufferDamage and go out through
 * target, which picks shield or player at the moment of impact. Projectiles live on the layer and
 * hold a reference to their thrower, so a monster can be dead and hidden while its last throw is
 * still flying.
 */
#include "battle/KOREnemy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "battle/KOREnemyManager.h"
#include "battle/KORFrostCover.h"
#include "battle/KORPlayArea.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "common/KORBattleView.h"
#include "data/KORXMLReader.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/render/Flipbook.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDFlashManager.h"

namespace {
// Weights past `frames` stay zero and are not read, since stepWeight checks the frame against the
// count.
struct Walk {
    int frames;
    float weights[KOREnemy::kMaxWalkFrames];
};
// How far each walking picture carries the monster, as shares of one full cycle.
constexpr Walk kWalks[KOREnemy::kMonsterKinds] = {
    {8, {0.105263f, 0.105263f, 0.210526f, 0.052632f, 0.210526f, 0.105263f, 0.105263f, 0.105263f}},
    {5, {0, 0.166667f, 0.277778f, 0.277778f, 0.277778f}},
    {6, {0.176471f, 0.235294f, 0.117647f, 0.235294f, 0.235294f, 0}},
    {7, {0, 0.277778f, 0.055556f, 0.277778f, 0.055556f, 0.277778f, 0.055556f}},
    {5, {0.130435f, 0.217391f, 0.217391f, 0.217391f, 0.217391f}},
    {5, {0.078947f, 0.131579f, 0.263158f, 0.263158f, 0.263158f}},
    {6, {0.051282f, 0.128205f, 0.25641f, 0.179487f, 0.25641f, 0.128205f}},
    {8, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f}},
    {5, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
    {6, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0}},
    {6, {0.166667f, 0.166667f, 0.166667f, 0.166667f, 0.166667f, 0.166667f}},
    {5, {0.238095f, 0.238095f, 0.238095f, 0.238095f, 0.047619f}},
    {5, {0.263158f, 0.105263f, 0.263158f, 0.263158f, 0.105263f}},
    {6, {0.166667f, 0.166667f, 0.166667f, 0.166667f, 0.166667f, 0.166667f}},
    {6, {0.125f, 0.175f, 0.175f, 0.175f, 0.175f, 0.175f}},
};

struct Throw {
    int monsterIndex;
    const char* frame;
    int delayUnits;  // x 0.2 s before it leaves; -1 throws at once
};
// A kind listed here also needs a record of type 2: runAttackFls throws only for that type, while
// stopAttackFls leaves out the direct blow for every listed kind.
constexpr Throw kThrows[] = {
    {1, "monster02-attack002a01.png", 1},
    {5, "boss02-attack002a.png", -1},
    {11, "boss08-attack003a.png", 2},
    {12, "boss09-attack002a.png", 1},
};

// Keeps the death effect above the monster's other children; the frost cover goes one step below
// it.
constexpr int kDeadEffectZ = 99;

const Throw* throwOf(int monsterIndex) {
    for (const Throw& t : kThrows)
        if (t.monsterIndex == monsterIndex) return &t;
    return nullptr;
}
}  // namespace

// An unknown kind has 0 pictures, which also makes stepWeight answer 0 before it touches the
// table.
int KOREnemy::walkFrameCount(int monsterIndex) {
    return monsterIndex >= 0 && monsterIndex < kMonsterKinds ? kWalks[monsterIndex].frames : 0;
}

float KOREnemy::stepWeight(int monsterIndex, int frame) {
    if (frame < 0 || frame >= walkFrameCount(monsterIndex)) return 0;
    return kWalks[monsterIndex].weights[frame];
}

const char* KOREnemy::projectileFrame(int monsterIndex) {
    const Throw* t = throwOf(monsterIndex);
    return t ? t->frame : nullptr;
}

KOREnemy* KOREnemy::create(int monsterIndex, int lane, bool elite, bool fast) {
    return engine::makeAutoreleased<KOREnemy>(monsterIndex, lane, elite, fast);
}

// The array starts out null and init can stop halfway, so only the pictures that were really
// retained are released.
KOREnemy::~KOREnemy() {
    KOREnemyManager::forgetThrowerIfAny(this);
    for (engine::SpriteFrame* frame : walkFrames)
        if (frame) frame->release();
}

bool KOREnemy::init(int index, int laneIndex, bool elite, bool fast) {
    if (index < 0 || index >= kMonsterKinds) {
        engine::log::write("KOREnemy: no monster kind %d", index);
        return false;
    }
    monsterIndex = index;
    lane = laneIndex;
    isElite = elite;
    isFast = fast;

    const int floorIndex = ZDEncrypt::getInstance()->getCurChapterLvl();
    // Indices count from 0 here and from 1 in the reader: monster 0 on floor 0 asks for record 1,
    // 1.
    enemyData = KORXMLReader::getInstance()->getEnemyData(index + 1, floorIndex + 1);
    if (!enemyData) {
        engine::log::write("KOREnemy: no record for monster %d on floor %d", index, floorIndex);
        return false;
    }
    // May be null for a monster without a skill; useSkill and runAttackFls test for that.
    skillData = KORXMLReader::getInstance()->getSkillData(enemyData->getSkillId(), 0);

    attackKind = enemyData->getType() - 1;
    // Units covered in one full walking cycle. A larger table speed means a slower monster: 5000
    // gives 600 / 5 = 120 units, 10000 gives 60. Zero is not a valid speed.
    walkDistance = static_cast<float>(600.0 / (enemyData->getSpeed() / 1000.0));
    // Higher lanes stop further right: a minimum of 100 in lane 2 stops 200 + 80 + 32 = 312 right
    // of the play area's origin.
    stopX = static_cast<float>(playAreaOriginX() + 200 + (enemyData->getMin() / 10.0) * 8 + 16 * lane);
    attackCooldown = enemyData->getCD() / 1000.0f;
    // Type 2 attacks more often: a table cooldown of 3000 ms becomes 2.1 s.
    if (attackKind == 1) attackCooldown *= 0.7f;
    // The elite doubling comes before the boss share. An elite boss with 1000 in the table at
    // floor index 4 gets 2000 * 10 / 100 = 200. getLife still reports the table value.
    leftLife = enemyData->getLife() * (elite ? 2 : 1);
    // A boss brings only a share of its table life; it always has at least one point.
    if (getEnemyType()) leftLife = std::max(1, leftLife * (floorIndex + 6) / 100);
    speedFactor = fast ? 1.3f : 1.0f;

    // Pictures.
    const int frames = walkFrameCount(index);
    char name[40];
    for (int f = 0; f < frames; ++f) {
        // Kinds 0 to 3 use the monster pictures and later ones the boss pictures, counted from 1
        // again: kind 4 starts with boss01-walk001.png.
        if (index <= 3) std::snprintf(name, sizeof name, "monster%02d-walk%03d.png", index + 1, f + 1);
        else std::snprintf(name, sizeof name, "boss%02d-walk%03d.png", index - 3, f + 1);
        walkFrames[f] = engine::FrameCatalog::shared().getFrame(name);
        if (walkFrames[f]) walkFrames[f]->retain();
    }
    // Only the first picture is required; a later one that is missing is skipped by showWalkFrame,
    // which leaves the previous picture up.
    if (!walkFrames[0] || !initWithSpriteFrame(walkFrames[0])) return false;
    // Tints that keep the drawing readable: green for fast, red for elite.
    if (fast) setColor({120, 255, 120});
    else if (elite) setColor({255, 100, 100});
    if (getEnemyType()) setScale(1.3f);
    scheduleUpdate();
    // Starts without a picture. The death animation plays on this child because runDeadFls makes
    // the monster's own picture transparent.
    deadEffect = engine::Sprite::create();
    deadEffect->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(deadEffect, kDeadEffectZ);
    frostCover = KORFrostCover::create();
    if (frostCover) addChild(frostCover, kDeadEffectZ - 1);
    addChShadow(index == 2 ? 0.7f : 0.5f, 0.25f);
    flyingProjectiles.reserve(4);
    return true;
}

void KOREnemy::showWalkFrame(int frame) {
    if (frame >= 0 && frame < kMaxWalkFrames && walkFrames[frame]) setSpriteFrame(walkFrames[frame]);
}

// Asked anew for each blow, so a projectile thrown at the shield hits the player if the shield is
// gone when it lands. Null when neither is set.
KORCharacter* KOREnemy::target() const {
    if (shield && shield->isVisible()) return shield;
    return player;
}

// --- Every frame ----------------------------------------------------------------------------

void KOREnemy::freeze(float seconds) {
    // Replaces whatever hold is left instead of adding to it.
    holdTime = seconds;
    if (frostCover && holdTime > 0) frostCover->cover(this);
}

void KOREnemy::update(float dt) {
    if (holdTime > 0) {
        // A new monster is neither moving nor attacking, so its spawn wait does not run down until
        // runMoveFls is called.
        if (isMoving || isAttacking) holdTime -= dt;
        if (holdTime <= 0 && frostCover) frostCover->uncover();
        return;
    }
    if (isStunned) {
        if (stunTime > 0) {
            stunTime -= dt;
            return;
        }
        stopStunFls();
    }
    if (isAttacking) return;

    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    const float x = getPosition().x;
    // This comes before the isMoving test, so the cooldown keeps running while a hurt monster
    // stands at its stop. The first attack comes one full cooldown after arrival.
    if (x <= stopX) {
        // Update passes here every frame, so the queue is asked first to keep the monster from
        // being entered again. Bosses attack without a slot.
        if (!getEnemyType() && !spawner->isEnemyAttack(lane, attackKind, this))
            spawner->pushAttackQueue(lane, attackKind, this);
        attackTime += dt;
        if (attackTime >= attackCooldown) {
            // Subtracting keeps the overshoot: at 2.11 s with a cooldown of 2.1 s, 0.01 s counts
            // towards the next attack.
            attackTime -= attackCooldown;
            runAttackFls();
        }
        return;
    }
    if (!isMoving) return;

    // The factor shortens the picture's time and raises the speed below alike, so each picture
    // still covers the same distance. At factor 2 a picture lasts 0.1 s.
    const float frameSeconds = kWalkFrameSeconds / speedFactor;
    walkTime += dt;
    if (walkTime >= frameSeconds) {
        walkTime -= frameSeconds;
        addCurIndex();
        // Rolled once per picture change, not once per frame, so the chance does not depend on the
        // frame rate.
        useSkill();
    }
    // A full queue makes the monster wait one body width short of its stop.
    if (!getEnemyType() && !spawner->isEnemyCanAttack(lane, attackKind, this) &&
        getPosition().x <= stopX + getContentSize().width)
        return;
    // With a walk distance of 60, a weight of 0.2 and factor 1, a frame of 0.02 s moves 0.1 * 60 *
    // 0.2 = 1.2 units left, or 12 over the whole picture.
    setPosition(static_cast<float>(getPosition().x - (dt / 0.2) * walkDistance *
                                                         stepWeight(monsterIndex, frameIndex) * speedFactor), getPosition().y);
}

void KOREnemy::addCurIndex() {
    ++frameIndex;
    if (frameIndex >= kMaxWalkFrames || frameIndex >= walkFrameCount(monsterIndex)) frameIndex = 0;
    showWalkFrame(frameIndex);
}

// --- Skills ------------------------------------------------------------------------------------

void KOREnemy::useSkill() {
    if (!skillData) return;
    // Walking skills need condition 2 and then pass about half of the rolls.
    if (lrand48() % 2 == 0 || !isMoving || skillData->getCond() != 2) return;
    // The last digit of the effect picks the skill: 14 speeds up and 25 dashes. Digit 6 belongs to
    // attacks and is handled in runAttackFls.
    switch (skillData->getEffect() % 10) {
        case 4:
            // A running speed-up is left alone, so its one-second timer is not started again.
            if (!isSpeedUp) speedUpSkill();
            break;
        case 5: moveInsSkill(); break;
        default: break;
    }
}

void KOREnemy::speedUpSkill() {
    isSpeedUp = true;
    speedFactor = 2.0f;
    engine::log::write("speed up");
    scheduleOnce(
        [this](float) {
            engine::log::write("speed slow");
            isSpeedUp = false;
            speedFactor = 1.0f;
        },
        "speed_slow", 1.0f);
}

void KOREnemy::moveInsSkill() {
    engine::log::write("move ins");
    // Walking stops first so that update does not move the monster during the dash. A parameter of
    // 100 carries it 80 units left in 0.05 s, then the callback sets it walking again.
    stopMoveFls();
    runAction(engine::Sequence::create({
        engine::Move::by(0.05f, {-skillData->getParam() * 8 / 10.0f, 0}),
        engine::CallFunc::create([this] { runMoveFls(); }),
    }));
}

// --- Taking hits --------------------------------------------------------------------------------

void KOREnemy::sufferDamage(KORCharacter* attacker) {
    // Defence 0 lets the whole blow through and 696 halves it. The double keeps d / (d + 696) from
    // being an integer division.
    const double d = getDef();
    float factor = static_cast<float>(1 - d / (d + 696));
    // Penetration is added to the share, not multiplied: 0.5 with 0.1 gives 0.6, and the sum may
    // pass 1.
    factor += attacker->getPenetrate();
    // Ask for this once per blow and before the damage is applied: the player rolls its critical
    // hit in this call, and the floating number reads the result.
    const int a = attacker->getAttackDamage();
    const long r = lrand48();
    showSufferFuck(kSparkOnMonster);
    const float scaled = factor * static_cast<float>(a);
    // The spread runs from 0.90 to 1.09, so a scaled blow of 60 gives 54 to 65.4 before the
    // fraction is cut off.
    sufferDamage(static_cast<int>(scaled * ((r % 20) * 0.01 + 0.9)));
    // One blow in ten stuns. Setting the time first means a monster already stunned gets the new
    // duration, although runStunFls then returns early.
    if (lrand48() % 10 == 0) {
        stunTime = attacker->getStunRate();
        runStunFls();
    }
}

void KOREnemy::sufferDamage(int damage) {
    // Once life is used up further blows are ignored, so they cannot start the death a second time
    // or pay its gold again.
    if (leftLife < 1) return;
    leftLife -= damage;
    // Damage above 99998 shows no number. The critical mark is read from the player, whoever
    // struck the blow.
    if (damage <= 99998) runNumber(damage, player ? player->getIsCrit() : false);
    if (leftLife < 1) runDeadFls();
    else runSufferFls();
}

void KOREnemy::runSufferFls() {
    // A hurt animation in progress is not restarted, and an attack is not broken off by a hit.
    if (isSuffering || isAttacking) return;
    engine::FiniteAction* hurt =
        ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashSuffer, monsterIndex, true);
    // A tiny delay stands in for a missing animation, so stopSufferFls still runs from the
    // sequence and clears the flag.
    if (!hurt) hurt = engine::Delay::create(0.001f);
    stopMoveFls();
    isSuffering = true;
    engine::log::write("suffer ---- %d", monsterIndex);
    runAction(engine::Sequence::create({hurt, engine::CallFunc::create([this] { stopSufferFls(); })}));
}

void KOREnemy::stopSufferFls() {
    runMoveFls();
    isSuffering = false;
}

void KOREnemy::runStunFls() {
    if (isStunned) return;
    isSuffering = false;
    isMoving = false;
    isStunned = true;
}

void KOREnemy::stopStunFls() {
    isSuffering = false;
    isMoving = true;
    isStunned = false;
}

// --- Attacking ------------------------------------------------------------------------------------

void KOREnemy::runAttackFls() {
    if (isAttacking) return;
    engine::Flipbook* anim =
        ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashAttack, monsterIndex, false);
    ZDAudio::playEffectMonsterAttack(monsterIndex);
    if (!anim) {
        // Without an animation, type 3 strikes at once and dies with the blow; other types let
        // this attack pass and wait for the next cooldown.
        if (enemyData->getType() == 3) {
            if (KORCharacter* victim = target()) victim->sufferDamage(this);
            runDeadFls();
        }
        return;
    }
    stopMoveFls();
    isAttacking = true;
    engine::FiniteAction* once = nullptr;
    // The throw starts together with the animation; the wait before the projectile leaves is part
    // of its own action in weaponAttack.
    if (enemyData->getType() == 2 && projectileFrame(monsterIndex)) {
        once = engine::Sequence::create({
            engine::Parallel::create({anim, engine::CallFunc::create([this] { weaponAttack(0); })}),
            engine::CallFunc::create([this] { stopAttackFls(); }),
        });
    } else {
        once = engine::Sequence::create({anim, engine::CallFunc::create([this] { stopAttackFls(); })});
    }
    // An effect ending in 6 turns about half of the attacks into three quick rounds. Each round
    // contains its own stopAttackFls, so a close fighter strikes three times and a thrower throws
    // three times.
    if (skillData && skillData->getEffect() % 10 == 6 && lrand48() % 2 == 1)
        runAction(engine::Speed::create(engine::Repeat::create(once, 3), 1.5f));
    else
        runAction(once);
}

void KOREnemy::stopAttackFls() {
    // Close fighters land their blow here, at the end of the animation; for throwers
    // landProjectile does it.
    if (!projectileFrame(monsterIndex))
        if (KORCharacter* victim = target()) victim->sufferDamage(this);
    runMoveFls();
    showWalkFrame(0);
    isAttacking = false;
}

void KOREnemy::weaponAttack(float) {
    engine::Node* layer = getParent();
    const Throw* kind = throwOf(monsterIndex);
    if (!layer || !kind || !player) return;
    engine::Sprite* thrown = engine::Sprite::createWithSpriteFrameName(kind->frame);
    if (!thrown) return;
    // Hidden at the start position until the delay is over and the Show step reveals it.
    thrown->setVisible(false);
    const engine::Rect box = getBoundingBox();
    const engine::Vec2 start{box.minX(), box.maxY() - thrown->getContentSize().height};
    thrown->setPosition(start);
    layer->addChild(thrown, getLocalZOrder() + 1);

    const engine::Vec2 playerAt = player->getPosition();
    engine::Vec2 end = shield && shield->isVisible() ? shield->getPosition() : engine::Vec2{playerAt.x, playerAt.y * 1.2f};
    const engine::Vec2 control2{getPosition().x * 0.5f - playerAt.x * 0.5f, getPosition().y * 1.68f};
    // The scatter only changes the picture's path, as landing does no hit test. A player at 100,
    // 100 gives an end x of 110 and an end y between 108 and 136.8.
    end.x *= 1.1f;
    end.y *= 0.9f + (lrand48() % 25) / 100.0f;

    std::vector<engine::FiniteAction*> steps;
    steps.reserve(5);
    // The -1 of an immediate throw is raised to 0; a value of 2 waits 0.4 s.
    steps.push_back(engine::Delay::create(std::max(0, kind->delayUnits) * 0.2f));
    steps.push_back(engine::Show::create());
    steps.push_back(engine::Bezier::to(1.0f, {start, control2, end}));
    // Follows the flight in the sequence, so this animation ends before the blow lands.
    if (engine::Flipbook* missile =
            ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashEnemyWeapon, monsterIndex, false))
        steps.push_back(missile);
    // A projectile in flight keeps its thrower, so a dead thrower can still land its blow; the
    // hold goes with the landing call, also when the projectile is taken off unlanded.
    retain();
    // The deleter gives back the retain above. Copies of the callback share this pointer, so the
    // release happens once, with the last copy.
    std::shared_ptr<KOREnemy> thrower(this, [](KOREnemy* enemy) { enemy->release(); });
    steps.push_back(engine::CallFunc::create([thrower](engine::Node* node) { thrower->landProjectile(node); }));
    thrown->runAction(engine::Sequence::create(steps));

    projectile = thrown;
    // The list and the counter must change together: landProjectile takes one off both,
    // removeFromScreen empties both.
    flyingProjectiles.push_back(thrown);
    ++projectilesInFlight;
}

void KOREnemy::landProjectile(engine::Node* thrown) {
    // Removing the projectile can destroy the callback and its hold on this monster, so a local
    // hold keeps the members valid to the end.
    retain();
    ZDAudio::playEffectMonsterAttackAfter();
    if (KORCharacter* victim = target()) victim->sufferDamage(this);
    --projectilesInFlight;
    std::erase(flyingProjectiles, thrown);
    if (thrown == projectile) projectile = nullptr;
    thrown->removeFromParent();
    if (projectilesInFlight == 0) {
        KOREnemyManager::getInstance()->forgetThrower(this);
        // Hidden means runDeadFlsCB has finished, so the last landing also takes the dead monster
        // off the layer.
        if (!isVisible() && getParent()) removeFromParent();
    }
    release();
}

void KOREnemy::removeFromScreen() {
    retain();
    std::vector<engine::Node*> thrownAway;
    // The list is emptied before the removals so that nothing they set off can change the vector
    // being walked. Projectiles removed here never strike.
    thrownAway.swap(flyingProjectiles);
    for (engine::Node* thrown : thrownAway) thrown->removeFromParent();
    projectile = nullptr;
    projectilesInFlight = 0;
    KOREnemyManager::getInstance()->forgetThrower(this);
    if (getParent()) removeFromParent();
    release();
}

// --- Dying ------------------------------------------------------------------------------------------

void KOREnemy::runDeadFls() {
    // Keeps the monster alive through the manager calls below, even if one of them drops the last
    // other reference.
    retain();
    unscheduleUpdate();
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    if (!getEnemyType()) spawner->popAttackQueue(lane, attackKind);
    spawner->deleteEnemy(this);
    // The manager keeps track of a dead thrower until its last projectile lands or
    // removeFromScreen clears it.
    if (projectilesInFlight > 0) spawner->rememberThrower(this);

    engine::Flipbook* death =
        ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashDead, getEnemyType() ? 1 : 0, true);
    // Transparent but not hidden: hiding the monster now would hide the death effect, which is its
    // child.
    setOpacity(0);
    ZDAudio::playEffectMonsterDead(monsterIndex);
    // Without an animation the closing step runs at once, so the gold is paid either way.
    if (death) {
        deadEffect->runAction(engine::Speed::create(
            engine::Sequence::create({death, engine::CallFunc::create([this] { runDeadFlsCB(); })}), 1.25f));
    } else {
        runDeadFlsCB();
    }
    release();
}

void KOREnemy::runDeadFlsCB() {
    // The player's gold value counts in thousandths: 250 makes the factor 1.25, so a drop of 40
    // pays 50. Without a player the plain drop is paid.
    const float bonus = player ? player->getGold() / 1000.0f + 1 : 1.0f;
    const int gold = static_cast<int>(enemyData->getDrop() * bonus);
    // The middle of the monster's bottom edge, where the after-effect and the gold start.
    const engine::Vec2 point{getPosition().x, getBoundingBox().minY()};
    if (KORBattleView* view = KORBattleView::running()) {
        view->addMonsterDeadAfter(point, getEnemyType());
        view->updateGoldLabel(point, gold);
    }
    // Also the sign for landProjectile that the death is over and the monster may leave the layer.
    setVisible(false);
}
