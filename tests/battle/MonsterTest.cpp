/*
 * Checks monsters on a floor rewritten to hold just the wanted group: the blows they take and
 * deal, their walk, projectiles, holds and skills. Floor, weapon and character go into the profile
 * first, then startWith builds the battle, bringIn shortens the walk and a hold time of 0 lets the
 * monster act at once. Expected values come from the data tables or from repeating the random
 * draws, so a seed is set once for the calculation and again right before the blow. A monster that
 * may die is retained first where the test still needs it afterwards.
 */
#include <cmath>
#include <cstdlib>

#include "BattleFixture.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "battle/KORWeapon.h"
#include "data/KORXMLReader.h"
#include "engine/render/GlyphLabel.h"
#include "profile/ZDEncrypt.h"

namespace {

// Character 4 at its top level: life enough for any monster's triple blow.
constexpr int kSturdyCharacter = 4;
constexpr int8_t kSturdyLevel = 39;

class MonsterTest : public BattleTest {
protected:
    // One group of `mid` on the current floor, on screen; its first monster.
    KOREnemy* startWith(int mid, int quan = 1) {
        // For mid 90001 and quan 3 this gives <m mid="90001" quan="3"/>. It has to be in place
        // before startBattle, which builds the monsters from it.
        overrideFirstFloor("<m mid=\"" + std::to_string(mid) + "\" quan=\"" + std::to_string(quan) + "\"/>");
        scene = startBattle();
        // A battle that did not start and a floor without monsters both give null, so callers
        // assert on the result before going on.
        if (!scene || monsters().empty()) return nullptr;
        return monsters()[0];
    }
    // Moves a monster inside the play area (it keeps walking from there).
    static void bringIn(KOREnemy* e, float x) { e->setPosition(x, e->getPosition().y); }
    // A monster of the first kind at `x`, stunned by the player, the stun's time already run out.
    KOREnemy* startStunnedAt(float x) {
        KOREnemy* e = startWith(90001);
        if (!e) return nullptr;
        bringIn(e, x);
        e->setHoldTime(0);
        // With no stun time left when the stun begins, a single update is enough to end it; the
        // tests below depend on that.
        e->setStunTime(0);
        e->runStunFls();
        return e;
    }
    float ox() const { return static_cast<float>(playOx()); }

    // Filled by startWith and null before it; a test that calls startBattle itself leaves the old
    // pointer here.
    BattleFixtureScene* scene = nullptr;
};

// The player's blow on a monster, worked out from the records and the draws in their order:
// critical roll, spread, two for the spark, stun roll.
struct BulletBlow {
    int damage;
    bool crit;
    bool stun;
};
// Repeats the blow's arithmetic apart from the game. Attack 100 with no harm bonus, no critical,
// defence 696, no penetration and a spread draw of 10 gives 0.5 x 100 x 1.0 = 50.
BulletBlow bulletBlow(long seed, const KORCharacterData& who, int attack, float penetrate, int def) {
    srand48(seed);
    // The record's critical value counts in thousandths on top of a base of 100: with 50, the
    // draws 0 to 149 of 1000 are critical, 15 percent.
    const bool crit = lrand48() % 1000 < who.getCrit() + 100;
    const int a = static_cast<int>((crit ? 2 : 1) * (who.getHarm() / 1000.0 + 1) * attack);
    const long r = lrand48();
    // These two results are thrown away, but the calls must stay: they keep the stun roll at the
    // fifth draw of the sequence.
    lrand48();
    lrand48();
    const bool stun = lrand48() % 10 == 0;
    // The 696.0 makes this a floating point division; with whole numbers every defence above 0
    // would count as 0. Penetration is then added to the share let through, not taken off the
    // defence.
    float factor = static_cast<float>(1 - def / (def + 696.0));
    factor += penetrate;
    // The spread runs from 0.90 to 1.09 in steps of 0.01, and the fraction is cut off only at the
    // very end.
    return {static_cast<int>(factor * static_cast<float>(a) * ((r % 20) * 0.01 + 0.9)), crit, stun};
}

// Floor and weapon count from 0 as the profile does, while the tables count from 1: floorIndex 40
// is level 41 and weapon 3 is record 4.
struct BlowCase {
    const char* name;
    int floorIndex;
    int weapon;
    long seed;
};

class MonsterBlowTest : public MonsterTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(MonsterBlowTest, ABulletTakesDefenceSpreadCriticalAndPenetration) {
    const BlowCase& c = GetParam();
    ZDEncrypt::getInstance()->setCurChapterLvl(static_cast<int8_t>(c.floorIndex));
    ZDEncrypt::getInstance()->setCurWeapon(static_cast<int8_t>(c.weapon));
    KOREnemy* e = startWith(90001);
    ASSERT_TRUE(e);
    // The test picks no character, so it relies on the profile starting with the first one at
    // level 1.
    std::unique_ptr<KORCharacterData> who = KORXMLReader::getInstance()->getCharacterData(1, 1);
    std::unique_ptr<KORWeaponData> gun = KORXMLReader::getInstance()->getWeaponData(c.weapon + 1, 1);
    KORPlayer* p = scene->player;
    // Has to run before the reseeding below, because it moves the shared generator on by five
    // draws.
    const BulletBlow blow = bulletBlow(c.seed, *who, gun->getAttack(), p->getPenetrate(), e->getDef());
    const int before = e->getLeftLifeValue();
    srand48(c.seed);
    e->sufferDamage(p);
    EXPECT_EQ(e->getLeftLifeValue(), before - blow.damage);
    EXPECT_EQ(p->getIsCrit(), blow.crit);
    // Label and stun are compared only for a survivor; a blow that kills ends the check at the
    // life value.
    if (e->getLeftLifeValue() > 0) {
        ASSERT_TRUE(e->getNumberLabel());
        EXPECT_EQ(e->getNumberLabel()->getString(), (blow.crit ? "!" : "-") + std::to_string(blow.damage));
        EXPECT_EQ(e->getIsStunned(), blow.stun);
    }
}

// The last two cases share floor and seed and differ in the weapon alone, so penetration shows
// against the same armour. The names become part of the test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(Blows, MonsterBlowTest,
                         ::testing::Values(BlowCase{"FirstFloor", 0, 0, 5}, BlowCase{"FirstFloorOtherDraws", 0, 0, 9},
                                           BlowCase{"CriticalAndStun", 0, 0, 68},
                                           BlowCase{"ArmouredFloor", 40, 0, 11},
                                           // Weapon 4 carries penetration in its second slot.
                                           BlowCase{"PenetratingGun", 40, 3, 11}),
                         [](const ::testing::TestParamInfo<BlowCase>& info) { return info.param.name; });

TEST_F(MonsterTest, SecondSkillSlotGivesPenetration) {
    ZDEncrypt::getInstance()->setCurWeapon(3);
    ASSERT_TRUE(startWith(90001));
    KORWeapon* gun = scene->player->getWeapon();
    ASSERT_TRUE(gun->getSkillById(1));
    EXPECT_EQ(gun->getSkillById(1)->getEffect(), 2);
    // The parameter is in percent: 15 becomes 0.15, the share that is added after defence.
    EXPECT_FLOAT_EQ(scene->player->getPenetrate(), gun->getSkillById(1)->getParam() / 100.0f);
}

TEST_F(MonsterTest, ConstructionFollowsTheRecord) {
    KOREnemy* e = startWith(90002);
    ASSERT_TRUE(e);
    const KOREnemyData* d = e->getEnemyData();
    EXPECT_EQ(e->getAttackKind(), d->getType() - 1);
    // A higher speed value means a shorter cycle: 8000 gives 600 / 8 = 75.
    EXPECT_FLOAT_EQ(e->getWalkDistance(), static_cast<float>(600.0 / (d->getSpeed() / 1000.0)));
    // Each lane stops 16 further right than the one before. A minimum of 100 in lane 2 gives 200 +
    // 80 + 32 = 312 from the left edge of the play area.
    EXPECT_FLOAT_EQ(e->getStopX(), static_cast<float>(ox() + 200 + d->getMin() / 10.0 * 8 + 16 * e->getLane()));
    EXPECT_FLOAT_EQ(e->getAttackCooldown(), d->getCD() / 1000.0f * 0.7f);  // ranged
    EXPECT_EQ(e->getLeftLifeValue(), d->getLife());
}

TEST_F(MonsterTest, BossLifeIsAShareOfTheTableAndNeverZero) {
    ZDEncrypt::getInstance()->setCurChapterLvl(14);
    KOREnemyManager::getInstance()->deleteEnemy();
    KOREnemy* elite = KOREnemy::create(5, 0, true, false);
    ASSERT_TRUE(elite);
    std::unique_ptr<KOREnemyData> d = KORXMLReader::getInstance()->getEnemyData(6, 15);
    // Multiplied first and divided last in whole numbers: a table life of 1000 gives 400, and 7
    // gives 280 / 100 = 2.
    EXPECT_EQ(elite->getLeftLifeValue(), d->getLife() * 2 * 20 / 100);

    overrideTable("monster.xml", "<ms><m id=\"91001\" speed=\"100\" cd=\"1000\" type=\"1\" att=\"3\" life=\"2\"/></ms>");
    ZDEncrypt::getInstance()->setCurChapterLvl(0);
    KOREnemy* small = KOREnemy::create(4, 0, false, false);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->getLeftLifeValue(), 1);  // 2 x 6 / 100 would be 0
}

TEST_F(MonsterTest, WalkingCoversTheStepWeightsOfItsFrames) {
    KOREnemy* e = startWith(90001);
    ASSERT_TRUE(e);
    bringIn(e, ox() + 700);
    e->setHoldTime(0);
    const float start = e->getPosition().x;
    // One frame a step: x moves by (dt / 0.2) x walkDistance x weight of the frame shown.
    double expected = start;
    const float dt = 1.0f / 60;
    float walkTime = 0;
    int frame = 0;
    for (int i = 0; i < 200; ++i) {
        walkTime += dt;
        if (walkTime >= 0.2f) {
            // The remainder is carried over instead of reset to 0, otherwise the picture changes
            // would drift away from the monster's own.
            walkTime -= 0.2f;
            frame = (frame + 1) % KOREnemy::walkFrameCount(0);
        }
        // Uses the picture after the change above, so that order matters. With a walk distance of
        // 60 and a weight of 0.5, a step covers 1/12 x 60 x 0.5 = 2.5. The cast cuts the sum to
        // float on each step, as the node's position is.
        expected = static_cast<float>(expected - (dt / 0.2) * e->getWalkDistance() * KOREnemy::stepWeight(0, frame));
        e->update(dt);
    }
    EXPECT_EQ(e->getFrameIndex(), frame);
    EXPECT_NEAR(e->getPosition().x, expected, 0.01);
    // A full cycle of a kind's frames covers walkDistance.
    for (int kind = 0; kind < KOREnemy::kMonsterKinds; ++kind) {
        double sum = 0;
        for (int f = 0; f < KOREnemy::walkFrameCount(kind); ++f) sum += KOREnemy::stepWeight(kind, f);
        EXPECT_NEAR(sum, 1.0, 1e-5) << kind;
    }
}

TEST_F(MonsterTest, ACloseMonsterStopsQueuesAndHitsThePlayerOnItsCooldown) {
    KOREnemy* e = startWith(90001);
    ASSERT_TRUE(e);
    ASSERT_TRUE(h.stepUntil([&] { return e->getPosition().x <= e->getStopX(); }, 60 * 20));
    h.step();  // the first update at the stop joins the queue and starts the cooldown
    EXPECT_TRUE(KOREnemyManager::getInstance()->isEnemyAttack(e->getLane(), 0, e));
    KORPlayer* p = scene->player;
    const int life = p->getLeftLife();
    // Starts at 1 because the step above has already used up one frame of the cooldown.
    int frames = 1;
    while (!e->getIsAttacking() && frames < 600) {
        h.step();
        ++frames;
    }
    EXPECT_NEAR(frames, e->getAttackCooldown() * 60, 1.0);
    // The start of the attack costs no life yet; the blow falls while the attack pictures run.
    EXPECT_EQ(p->getLeftLife(), life);
    ASSERT_TRUE(h.stepUntil([&] { return !e->getIsAttacking(); }, 60));
    const int att = e->getAttackDamage();
    // A close blow carries 0.8 of the attack, spread from 0.90 to 1.09: an attack of 100 takes
    // between 72 and 87.
    EXPECT_GE(life - p->getLeftLife(), static_cast<int>(att * 0.8 * 0.9));
    EXPECT_LE(life - p->getLeftLife(), static_cast<int>(att * 0.8 * 1.09));
    EXPECT_EQ(p->getNumberLabel()->getString(), "-" + std::to_string(life - p->getLeftLife()));
}

TEST_F(MonsterTest, TheRaisedShieldTakesTheBlowsInstead) {
    KOREnemy* e = startWith(90001);
    ASSERT_TRUE(e);
    scene->shield->runShowFls();
    const int strength = scene->shield->getLeftLife();
    const int life = scene->player->getLeftLife();
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    srand48(3);
    const double f = 0.9 + (lrand48() % 20) * 0.01;
    // The spread above used up the first draw, so the generator is set back and the attack draws
    // the same number.
    srand48(3);
    e->runAttackFls();
    ASSERT_TRUE(h.stepUntil([&] { return !e->getIsAttacking(); }, 60));
    EXPECT_EQ(scene->shield->getLeftLife(), strength - static_cast<int>(e->getAttackDamage() * 0.8 * f));
    EXPECT_EQ(scene->player->getLeftLife(), life);
}

TEST_F(MonsterTest, AProjectileLandsOnWhateverStandsWhenItLands) {
    KOREnemy* e = startWith(90002);
    ASSERT_TRUE(e);
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    scene->shield->runShowFls();
    e->runAttackFls();
    ASSERT_TRUE(h.stepUntil([&] { return e->getProjectilesInFlight() == 1; }, 5));
    // Raised when it left, down when it lands: the player takes it.
    scene->shield->setVisible(false);
    const int life = scene->player->getLeftLife();
    int frames = 0;
    while (e->getProjectilesInFlight() > 0 && frames < 300) {
        h.step();
        ++frames;
    }
    // 0.2 s wait, 1 s flight, 0.4 s of missile frames.
    EXPECT_NEAR(frames, 96, 2);
    EXPECT_LT(scene->player->getLeftLife(), life);
    // Full strength shows that the shield took nothing, although it was up at the throw.
    EXPECT_EQ(scene->shield->getLeftLife(), scene->shield->getLife());
}

TEST_F(MonsterTest, AThrowerThatDiesLeavesOnlyWhenItsProjectileHasLanded) {
    // The second monster keeps the floor undecided when the first dies; on a decided floor the
    // player takes no more damage and the late hit could not be seen.
    KOREnemy* e = startWith(90002, 2);
    ASSERT_TRUE(e);
    e->retain();  // to look at it after it has gone
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    e->runAttackFls();
    ASSERT_TRUE(h.stepUntil([&] { return e->getProjectilesInFlight() == 1; }, 5));
    e->sufferDamage(99999);
    EXPECT_EQ(e->getNumberLabel(), nullptr);  // the bomb's blow shows no number
    // The dead thrower leaves the manager's list at once, long before it leaves the layer.
    EXPECT_EQ(monsters().size(), 1u);
    const int life = scene->player->getLeftLife();
    // About 60 of the projectile's 96 frames have passed here, so it is still in the air; the 40
    // further down carry it past its landing.
    h.step(60);  // the death animation has ended: hidden, still on the layer
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->getParent(), scene->actionLayer);
    ASSERT_EQ(scene->calls.gold.size(), 1u);
    EXPECT_EQ(scene->calls.gold[0].second, e->getEnemyData()->getDrop());  // profit 0 at level 1
    ASSERT_EQ(scene->calls.remains.size(), 1u);
    EXPECT_FALSE(scene->calls.remains[0].second);
    EXPECT_EQ(scene->player->getLeftLife(), life);
    h.step(40);
    EXPECT_LT(scene->player->getLeftLife(), life);
    EXPECT_EQ(e->getParent(), nullptr);
    e->release();
}

TEST_F(MonsterTest, AProjectileKindThatIsNotRangedNeitherThrowsNorHits) {
    // Type 1 makes it a close attacker, although this monster otherwise throws. The 120 frames
    // waited below are longer than a throw would need to land.
    overrideTable("monster.xml", "<ms><m id=\"90002\" speed=\"200\" cd=\"1000\" type=\"1\" att=\"9\" life=\"50\"/></ms>");
    KOREnemy* e = startWith(90002);
    ASSERT_TRUE(e);
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    const int life = scene->player->getLeftLife();
    e->runAttackFls();
    EXPECT_TRUE(e->getIsAttacking());
    h.step(120);
    EXPECT_EQ(e->getProjectilesInFlight(), 0);
    EXPECT_EQ(scene->player->getLeftLife(), life);
}

TEST_F(MonsterTest, AnExplodingKindHitsAndDiesOnItsFirstAttack) {
    ZDEncrypt::getInstance()->setCurChapterLvl(20);
    KOREnemy* e = startWith(91004);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->getEnemyData()->getType(), 3);
    e->retain();
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    const int life = scene->player->getLeftLife();
    e->runAttackFls();
    // No frame is stepped in between: both the hit and the death happen inside runAttackFls
    // itself.
    EXPECT_LT(scene->player->getLeftLife(), life);
    EXPECT_TRUE(monsters().empty());
    e->release();
}

TEST_F(MonsterTest, AThirdKindMonsterWaitsOneBodyShortOfItsStop) {
    overrideTable("monster.xml", "<ms><m id=\"90001\" speed=\"400\" cd=\"1000\" type=\"3\" att=\"9\" life=\"50\"/></ms>");
    KOREnemy* e = startWith(90001);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->getAttackKind(), 2);
    bringIn(e, ox() + 500);
    // Long enough for the walk and many one-second cooldowns, so a monster that was going to
    // attack would have done so.
    h.stepSeconds(20);
    EXPECT_GT(e->getPosition().x, e->getStopX());
    EXPECT_LE(e->getPosition().x, e->getStopX() + e->getContentSize().width);
    EXPECT_FALSE(e->getIsAttacking());
}

TEST_F(MonsterTest, ABossNeverQueues) {
    ZDEncrypt::getInstance()->setCurChapterLvl(10);
    KOREnemy* boss = startWith(91001, 2);
    ASSERT_TRUE(boss);
    KOREnemy* second = monsters()[1];
    for (KOREnemy* e : {boss, second}) {
        // Both start 30 short of their stops and have to walk past them, which a boss waiting its
        // turn behind another would not do.
        bringIn(e, e->getStopX() + 30);
        e->setHoldTime(0);
    }
    h.stepSeconds(10);
    for (KOREnemy* e : {boss, second}) {
        EXPECT_LE(e->getPosition().x, e->getStopX());
        EXPECT_FALSE(KOREnemyManager::getInstance()->isEnemyAttack(e->getLane(), e->getAttackKind(), e));
    }
}

TEST_F(MonsterTest, AStunFromThePlayerEndsAtTheNextUpdate) {
    KOREnemy* e = startStunnedAt(ox() + 600);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->getIsMoving());
    const float x = e->getPosition().x;
    e->update(1.0f / 60);
    EXPECT_FALSE(e->getIsStunned());
    EXPECT_TRUE(e->getIsMoving());
    EXPECT_LT(e->getPosition().x, x + 0);  // frame 0 of kind 0 has a step weight
}

TEST_F(MonsterTest, AMonsterFrozenWhileStunnedNeverCountsDown) {
    KOREnemy* e = startStunnedAt(ox() + 600);
    ASSERT_TRUE(e);
    // The freeze comes before the update that would have ended the stun. The hold time then stays
    // at 3.0 through 600 frames, and the monster stays where it is.
    KOREnemyManager::getInstance()->freezeEnemies(ox() + 800, 3.0f);
    h.stepSeconds(10);
    EXPECT_FLOAT_EQ(e->getHoldTime(), 3.0f);
    EXPECT_FLOAT_EQ(e->getPosition().x, ox() + 600);
}

TEST_F(MonsterTest, FreezeAndBombReachOnlyInsideThePlayArea) {
    KOREnemy* e = startWith(90001, 3);
    ASSERT_TRUE(e);
    // Works on its own list with a reference to each monster, since the bombs take the dead out of
    // the manager's list.
    std::vector<KOREnemy*> list = monsters();
    for (KOREnemy* m : list) m->retain();
    bringIn(list[0], ox() + 400);
    bringIn(list[1], ox() + 550);
    bringIn(list[2], ox() + 551);
    list[2]->setPosition(ox() + 801, list[2]->getPosition().y);
    KOREnemyManager::getInstance()->freezeEnemies(ox() + 800, 3.0f);
    EXPECT_FLOAT_EQ(list[0]->getHoldTime(), 3.0f);
    EXPECT_FLOAT_EQ(list[1]->getHoldTime(), 3.0f);
    // Compared with 3 and not with 0, because this monster may still have its own wait before
    // walking in.
    EXPECT_LT(list[2]->getHoldTime(), 3.0f);
    // 150 from the landing point is within reach, 151 is not; outside the area nothing is.
    list[1]->setPosition(ox() + 551, list[1]->getPosition().y);
    list[0]->setPosition(ox() + 250, list[0]->getPosition().y);
    KOREnemyManager::getInstance()->bombEnemies(ox() + 800, ox() + 400, 150);
    EXPECT_EQ(list[0]->getLeftLifeValue() < 1, true);
    EXPECT_GT(list[1]->getLeftLifeValue(), 0);
    // From 700, the monster at 551 is 149 away and dies. The one at 801 is only 101 away, but lies
    // beyond the edge at 800 and is spared.
    KOREnemyManager::getInstance()->bombEnemies(ox() + 800, ox() + 700, 150);
    EXPECT_LT(list[1]->getLeftLifeValue(), 1);
    EXPECT_GT(list[2]->getLeftLifeValue(), 0);
    EXPECT_EQ(monsters().size(), 1u);
    for (KOREnemy* m : list) m->release();
}

TEST_F(MonsterTest, OneBombKillsEveryMonsterInReachEvenWhenTheyLeaveTheListMeanwhile) {
    ASSERT_TRUE(startWith(90001, 4));
    // All four stand on the landing point, so each death shortens the list while the bomb is still
    // working through it.
    for (KOREnemy* m : monsters()) bringIn(m, ox() + 400);
    KOREnemyManager::getInstance()->bombEnemies(ox() + 800, ox() + 400, 150);
    EXPECT_TRUE(monsters().empty());
    EXPECT_EQ(scene->calls.gold.size(), 0u);  // the gold follows the death animations
    h.stepSeconds(1);
    EXPECT_EQ(scene->calls.gold.size(), 4u);
}

TEST_F(MonsterTest, AProjectileCaughtByASceneChangeLetsItsThrowerGo) {
    KOREnemy* e = startWith(90002, 2);
    ASSERT_TRUE(e);
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    e->runAttackFls();
    ASSERT_TRUE(h.stepUntil([&] { return e->getProjectilesInFlight() == 1; }, 5));
    e->sufferDamage(99999);
    // The floor is left while the dead thrower's projectile flies; the next floor's clearing
    // must not reach for it.
    startBattle(false);
    h.step(3);
    KOREnemyManager::getInstance()->clearAllEnemyList();
    // Getting this far without a crash is the whole result; there is no value left to compare.
    SUCCEED();
}

TEST_F(MonsterTest, AHurtMonsterWalksOnWhenTheHurtPicturesEnd) {
    KOREnemy* e = startWith(90001, 2);
    ASSERT_TRUE(e);
    bringIn(e, ox() + 700);
    e->setHoldTime(0);
    e->runSufferFls();
    EXPECT_TRUE(e->getIsSuffering());
    EXPECT_FALSE(e->getIsMoving());
    const float x = e->getPosition().x;
    // 35 frames are 0.58 s, just short of the 0.6 s of pictures; the two steps after the checks
    // bring it to 0.62 s.
    h.step(35);  // three hurt pictures of 0.2 s
    EXPECT_TRUE(e->getIsSuffering());
    EXPECT_FLOAT_EQ(e->getPosition().x, x);
    h.step(2);
    EXPECT_FALSE(e->getIsSuffering());
    h.step(10);
    EXPECT_LT(e->getPosition().x, x);
    EXPECT_TRUE(h.logContains("suffer ---- 0"));
}

}  // namespace

namespace {

// The last digit of a skill's effect tells what it does: 4 speeds up, 5 dashes, 6 attacks three
// times. Each test asserts that digit first, so a changed table fails there and not in the timing.
class MonsterSkillTest : public MonsterTest {};

TEST_F(MonsterSkillTest, SpeedUpDoublesThePaceForOneSecond) {
    ZDEncrypt::getInstance()->setCurChapterLvl(29);  // the first monster's skill from level 30
    KOREnemy* e = startWith(90001);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->getSkillData());
    ASSERT_EQ(e->getSkillData()->getEffect() % 10, 4);
    // Near the right edge, so that there is room to walk until the skill sets in.
    bringIn(e, ox() + 780);
    e->setHoldTime(0);
    ASSERT_TRUE(h.stepUntil([&] { return e->getIsSpeedUp(); }, 600));
    EXPECT_FLOAT_EQ(e->getSpeedFactor(), 2.0f);
    EXPECT_TRUE(h.logContains("speed up"));
    int frames = 0;
    while (e->getIsSpeedUp() && frames < 200) {
        h.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_FLOAT_EQ(e->getSpeedFactor(), 1.0f);
    EXPECT_TRUE(h.logContains("speed slow"));
}

TEST_F(MonsterSkillTest, ADashJumpsEightTenthsOfItsParameterLeft) {
    ZDEncrypt::getInstance()->setCurChapterLvl(20);
    KOREnemy* e = startWith(90004);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->getSkillData());
    ASSERT_EQ(e->getSkillData()->getEffect() % 10, 5);
    bringIn(e, ox() + 780);
    e->setHoldTime(0);
    ASSERT_TRUE(h.stepUntil([&] { return !e->getIsMoving(); }, 600));
    // Standing still alone could have another cause; the log line shows that it is the dash.
    ASSERT_TRUE(h.logContains("move ins"));
    const float from = e->getPosition().x;
    h.step(4);  // 0.05 s
    // A parameter of 100 moves it 80 to the left. The dash takes three frames and the fourth lets
    // it finish, hence the tolerance of 1.
    EXPECT_NEAR(e->getPosition().x, from - e->getSkillData()->getParam() * 0.8f, 1.0f);
    EXPECT_TRUE(e->getIsMoving());
}

TEST_F(MonsterSkillTest, ATripleAttackHitsThreeTimesAtOneAndAHalfSpeed) {
    // Boss 06 strikes three times from floor 45 on; a sturdy character takes the three blows.
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setCurChapterLvl(50);
    profile->setIsUnCharById(kSturdyCharacter, true);
    profile->setCharLVLById(kSturdyCharacter, kSturdyLevel);
    // Unlocked, levelled and chosen before startWith, so that the player is created with this
    // character's life.
    profile->setCurCharacter(kSturdyCharacter);
    KOREnemy* e = startWith(91006);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->getSkillData());
    ASSERT_EQ(e->getSkillData()->getEffect() % 10, 6);
    bringIn(e, e->getStopX());
    e->setHoldTime(0);
    // Try draws until one is odd: that attack runs three times.
    const int att = e->getAttackDamage();
    for (long seed = 1; seed < 20; ++seed) {
        srand48(seed);
        const bool triple = lrand48() % 2 == 1;
        // The look at the first draw used it up; setting the seed again gives the attack the same
        // odd or even number.
        srand48(seed);
        // Refilled for each try, so the loss counted below belongs to this attack alone and
        // earlier single blows do not add up.
        scene->player->setLeftLife(scene->player->getLife());
        e->runAttackFls();
        int frames = 0;
        while (e->getNumberOfRunningActions() > 0 && frames < 600) {
            h.step();
            ++frames;
        }
        const int lost = scene->player->getLife() - scene->player->getLeftLife();
        const int pictures = 4;  // boss 06 attacks in four pictures
        if (triple) {
            // Three rounds of 0.8 s at 1.5 times the speed take 1.6 s, or 96 frames, against 48
            // for a single attack.
            EXPECT_NEAR(frames, pictures * 0.2 * 3 / 1.5 * 60, 2);
            EXPECT_GE(lost, 3 * static_cast<int>(att * 0.8 * 0.9));
            return;
        }
        EXPECT_NEAR(frames, pictures * 0.2 * 60, 2);
        EXPECT_LE(lost, static_cast<int>(att * 0.8 * 1.09));
    }
    // Reached only when all 19 seeds drew even numbers, so the triple attack was never tried.
    ADD_FAILURE() << "no odd draw";
}

}  // namespace
