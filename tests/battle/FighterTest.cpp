// The player, the weapon and its bullets, the shield and the feedback every fighter shows.
#include <cstdlib>

#include "BattleFixture.h"
#include "battle/KORBullet.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "battle/KORWeapon.h"
#include "engine/render/GlyphLabel.h"
#include "profile/ZDEncrypt.h"

namespace {

// Each test starts with a running battle, its player and the player's gun. The three pointers are
// plain borrowed ones, so a test that starts a second battle has to fetch its objects anew. The
// fatal asserts in SetUp keep a test body from running on null.
class FighterTest : public BattleTest {
protected:
    void SetUp() override {
        scene = startBattle(false);
        ASSERT_TRUE(scene);
        player = scene->player;
        gun = player->getWeapon();
        ASSERT_TRUE(gun);
    }
    // One press and one release, a frame each. Several presses in a row stay well inside the 0.7 s
    // refill delay: three take 6 frames, 0.1 s, so no bullet comes back between them.
    void press() {
        player->runAttackFls();
        h.step();
        player->stopAttackFls();
        h.step();
    }
    // Drains the counter directly instead of pressing, so no bullet is put in flight and the
    // player's presses start from an already empty clip.
    void emptyClip() {
        while (gun->getBulletCount() > 0) gun->decBulletCnt();
    }
    // Counts the effects played so far whose path contains the given part. The list keeps growing,
    // so callers compare a count from before with one from after.
    size_t effects(const std::string& part) {
        size_t n = 0;
        for (const std::string& path : h.audio().playedEffects())
            if (path.find(part) != std::string::npos) ++n;
        return n;
    }

    BattleFixtureScene* scene = nullptr;
    KORPlayer* player = nullptr;
    KORWeapon* gun = nullptr;
};

// --- Firing and the clip ------------------------------------------------------------------------

TEST_F(FighterTest, EveryPressFiresOneBulletHoldingFiresNoMore) {
    const int clip = gun->getClipSize();
    player->runAttackFls();
    EXPECT_EQ(player->getShotIndex(), 1);
    EXPECT_EQ(KORBulletManager::getInstance()->flyingBullets().size(), 1u);
    EXPECT_TRUE(gun->getFlashSprite()->isVisible());
    // Half a second with the button held: the first bullet is still flying and no second one has
    // joined it.
    h.step(30);
    EXPECT_EQ(KORBulletManager::getInstance()->flyingBullets().size() + 0, 1u);
    EXPECT_EQ(gun->getBulletCount(), clip - 1);
    player->stopAttackFls();
    // The release resets the shot index and hides the flash; the next press counts as a new shot.
    EXPECT_EQ(player->getShotIndex(), 0);
    EXPECT_FALSE(gun->getFlashSprite()->isVisible());
    // No frame passes between the release and this press, so nothing refills and the clip is
    // exactly two down.
    player->runAttackFls();
    EXPECT_EQ(gun->getBulletCount(), clip - 2);
    // The flash index moves on with each shot and, unlike the shot index, survives the release.
    EXPECT_EQ(gun->getFlashIndex(), 2);
}

TEST_F(FighterTest, TheClipRefillsFromSevenTenthsAfterTheReleaseThenEveryFifth) {
    for (int i = 0; i < 3; ++i) press();
    const int left = gun->getBulletCount();
    // Pressed and released without a frame between, so the refill delay starts exactly here and
    // the frame counts below are exact.
    player->runAttackFls();
    player->stopAttackFls();
    ASSERT_EQ(gun->getBulletCount(), left - 1);
    h.step(42);  // 0.7 s: not yet (strictly more is needed)
    EXPECT_EQ(gun->getBulletCount(), left - 1);
    h.step(1);
    EXPECT_EQ(gun->getBulletCount(), left);
    // 12 frames are 0.2 s, the refill interval once the first bullet has come back.
    h.step(12);
    EXPECT_EQ(gun->getBulletCount(), left + 1);
    // The scene is told the fill of the clip in percent: 15 of 20 bullets would be 75.
    EXPECT_FLOAT_EQ(scene->calls.weaponPercent, 100.0f * gun->getBulletCount() / gun->getClipSize());
    // Paused: no refill.
    scene->pauseAllSchedule();
    // A running battle would give back five bullets in these 60 frames.
    h.step(60);
    EXPECT_EQ(gun->getBulletCount(), left + 1);
}

TEST_F(FighterTest, ClipCountersStayWithinTheClip) {
    // A full clip refuses another bullet: the call returns false and the count stays.
    EXPECT_FALSE(gun->incBulletCnt());
    EXPECT_EQ(gun->getBulletCount(), gun->getClipSize());
    while (gun->getBulletCount() > 1) gun->decBulletCnt();
    player->runAttackFls();  // a clip of one fires
    EXPECT_EQ(gun->getBulletCount(), 0);
    // The same at the lower end: an empty clip returns false and never goes below zero.
    EXPECT_FALSE(gun->decBulletCnt());
    EXPECT_EQ(gun->getBulletCount(), 0);
    player->stopAttackFls();
    player->runAttackFls();  // and then nothing
    EXPECT_EQ(KORBulletManager::getInstance()->flyingBullets().size(), 1u);
    EXPECT_TRUE(gun->incBulletCnt());
    EXPECT_TRUE(h.logContains("Left Bullet : 1"));
}

// One floor and the totals expected at the end of the test: either offers or hints at the bomb,
// not both.
struct EmptyCase {
    const char* name;
    int floorIndex;
    int offers;       // overlays opened after eight empty presses
    int bombHints;
};
class EmptyClipTest : public FighterTest, public ::testing::WithParamInterface<EmptyCase> {};

// On the first floor 12 presses are made: four open an offer, four are blocked by it, and four
// more open the second. On the second floor no overlay appears, the middle four are skipped, and 8
// presses give two hints.
TEST_P(EmptyClipTest, EveryFourthEmptyPressAsksForBullets) {
    // The battle already runs since SetUp, so this works because the floor is read from the
    // profile when a press finds the clip empty.
    ZDEncrypt::getInstance()->setCurChapterLvl(static_cast<int8_t>(GetParam().floorIndex));
    emptyClip();
    // Three empty presses each blink the weapon bar but stay below the limit of four.
    for (int i = 0; i < 3; ++i) press();
    EXPECT_EQ(scene->calls.weaponBlinks, 3);
    EXPECT_TRUE(scene->calls.offers.empty());
    press();
    EXPECT_TRUE(h.logContains("Need Bullet!!!!!"));
    // The fourth press starts the count again from zero, which makes the request come back every
    // four presses.
    EXPECT_EQ(player->getEmptyShotCount(), 0);
    // An offer open on the scene (tag 999) blocks the next one; taken away, the count goes on.
    if (engine::Node* overlay = scene->getChildByTag(999)) {
        // Opening the offer also pauses the scene, once.
        EXPECT_EQ(scene->calls.pause, 1);
        for (int i = 0; i < 4; ++i) press();
        EXPECT_EQ(scene->calls.offers.size(), 1u);
        overlay->removeFromParent();
    }
    for (int i = 0; i < 4; ++i) press();
    EXPECT_EQ(static_cast<int>(scene->calls.offers.size()), GetParam().offers);
    EXPECT_EQ(scene->calls.fingerAtBomb, GetParam().bombHints);
    // The flag recorded with an offer is true for the first and false for the second.
    if (GetParam().offers == 2) {
        EXPECT_EQ(scene->calls.offers, (std::vector<bool>{true, false}));
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, EmptyClipTest,
                         ::testing::Values(EmptyCase{"FirstFloorOffers", 0, 2, 0},
                                           EmptyCase{"SecondFloorPointsAtTheBomb", 1, 0, 2}),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) { return info.param.name; });

// --- Bullets -------------------------------------------------------------------------------------

TEST_F(FighterTest, AMissedBulletReturnsAtTheRightEdge) {
    player->runAttackFls();
    KORBullet* bullet = KORBulletManager::getInstance()->frontBullet();
    ASSERT_TRUE(bullet);
    const float edge = static_cast<float>(playOx() + 800);
    // The whole number of frames the bullet needs to pass the edge. With 100 left to go and 30 a
    // frame, 3.33 is cut to 3 and one is added: after 3 frames it is still inside, after 4 it is
    // out.
    const int frames = static_cast<int>((edge - bullet->getPosition().x) / (KORBullet::kSpeed / 60)) + 1;
    h.step(frames - 1);
    EXPECT_EQ(KORBulletManager::getInstance()->frontBullet(), bullet);
    EXPECT_EQ(bullet->getBulletFrame(), 3);
    // Two frames rather than one: the bullet crosses the edge in the first, and the clean-up
    // queued by its return gets an action step.
    h.step(2);
    EXPECT_EQ(KORBulletManager::getInstance()->frontBullet(), nullptr);
    EXPECT_EQ(bullet->getParent(), nullptr);
    // A returned bullet must be visible again, or its next shot would fly unseen.
    EXPECT_TRUE(bullet->isVisible());
    EXPECT_EQ(KORBulletManager::getInstance()->idleCount(), 50u);
}

TEST_F(FighterTest, WithEveryBulletInFlightAShotFiresNothingAndKeepsItsBullet) {
    KORBulletManager* pool = KORBulletManager::getInstance();
    // Takes the bullets straight from the pool, past the gun, so the clip is still full when the
    // pool is empty.
    for (int i = 0; i < KORBulletManager::kPoolSize; ++i) ASSERT_TRUE(pool->pushBullet());
    const int left = gun->getBulletCount();
    const size_t shots = effects("snd/");
    // The pool has nothing to give, so the press must change nothing: no bullet is taken from the
    // clip, no sound is played and the flash index stays at 0.
    player->runAttackFls();
    EXPECT_EQ(gun->getBulletCount(), left);
    EXPECT_EQ(effects("snd/"), shots);
    EXPECT_EQ(gun->getFlashIndex(), 0);
}

TEST_F(FighterTest, APooledBulletCaughtByASceneChangeComesBackFresh) {
    player->runAttackFls();
    KORBullet* bullet = KORBulletManager::getInstance()->frontBullet();
    KORBulletManager::getInstance()->popBullet();  // its clean-up waits for the next action step
    // The scene goes before that step.
    startBattle(false);
    // The pool and its bullets outlive the scene, which is why the old pointer can be compared
    // with what the pool hands out now.
    KORBulletManager* pool = KORBulletManager::getInstance();
    KORBullet* again = nullptr;
    // The place of the bullet in the pool is not assumed: it is drawn until it turns up, at most
    // once round the whole pool.
    for (int i = 0; i < KORBulletManager::kPoolSize && again != bullet; ++i) again = pool->pushBullet();
    ASSERT_EQ(again, bullet);
    // These are the states a half-finished clean-up could leave behind: still attached, hidden,
    // faded or showing its explosion.
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_TRUE(bullet->isVisible());
    EXPECT_EQ(bullet->getOpacity(), 255);
    EXPECT_FALSE(bullet->getExplodeSprite()->isVisible());
}

TEST_F(FighterTest, BulletKindFollowsTheProfileWeapon) {
    struct Case { int weapon, kind; };
    // Several weapons share one kind of bullet. The kind changes between weapons 1 and 2 and again
    // between 4 and 5.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{4, 1}, Case{5, 2}, Case{6, 2}}) {
        ZDEncrypt::getInstance()->setCurWeapon(static_cast<int8_t>(c.weapon));
        KORBullet* b = KORBulletManager::getInstance()->pushBullet();
        b->setCurrentWeapon();
        EXPECT_EQ(b->getBulletKind(), c.kind) << c.weapon;
        // Handing the bullet back each time leaves one in flight at most, so this returns the one
        // just checked.
        KORBulletManager::getInstance()->popBullet();
    }
}

TEST_F(FighterTest, TheHitTestComparesTheBulletsTravelWithTheMonstersPlace) {
    overrideFirstFloor("<m mid=\"90001\" quan=\"2\"/>");
    // The battle began before the floor was overridden, so the monsters are built and placed by
    // hand, in that order.
    KOREnemyManager::getInstance()->initEnemy();
    KOREnemyManager::getInstance()->placeEnemies(scene->actionLayer, player, scene->shield);
    // A copy of the list, so the indexes below stay put when a monster leaves the manager's own
    // list.
    std::vector<KOREnemy*> list = KOREnemyManager::getInstance()->getEnemyList();
    const float edge = static_cast<float>(playOx() + 800);
    KORBulletManager* pool = KORBulletManager::getInstance();
    player->runAttackFls();
    KORBullet* bullet = pool->frontBullet();
    // The reach is the bullet's x plus the width of the gun. A monster exactly at this x is hit;
    // one unit further it is not.
    const float reach = bullet->getPosition().x + gun->getContentSize().width;
    // Nearest monster just beyond the bullet's reach: no hit.
    list[0]->setPosition(reach + 1, list[0]->getPosition().y);
    const int life = list[0]->getLeftLifeValue();
    EXPECT_FALSE(pool->hitTest(player));
    EXPECT_EQ(pool->frontBullet(), bullet);
    list[0]->setPosition(reach, list[0]->getPosition().y);
    EXPECT_TRUE(pool->hitTest(player));
    EXPECT_LT(list[0]->getLeftLifeValue(), life);
    EXPECT_EQ(pool->frontBullet(), nullptr);
    // A monster past the right edge is never hit, but the bullet still goes back.
    list[0]->setPosition(edge + 200, list[0]->getPosition().y);
    list[1]->setPosition(edge + 1, list[1]->getPosition().y);  // its left edge is inside
    // Holding fires one bullet only, so a release is needed before the second shot.
    player->stopAttackFls();
    player->runAttackFls();
    // From here the bullet's reach lies beyond the monster at edge + 1, so only the rule about the
    // right edge can spare it.
    pool->frontBullet()->setPosition(edge + 10, pool->frontBullet()->getPosition().y);
    const int other = list[1]->getLeftLifeValue();
    EXPECT_FALSE(pool->hitTest(player));
    EXPECT_EQ(list[1]->getLeftLifeValue(), other);
    EXPECT_EQ(pool->frontBullet(), nullptr);
}

// --- Blows on the player ------------------------------------------------------------------------

class StubAttacker : public KORCharacter {
public:
    // An attacker with a fixed attack and no critical, penetration or stun, so the spread is the
    // only chance left in its blows. It is autoreleased: the caller must not release it.
    static StubAttacker* create(int damage, int kind) {
        auto* a = new StubAttacker();
        a->m_damage = damage;
        a->attackKind = kind;
        return engine::autoreleased(a);
    }
    void runAttackFls() override {}
    void stopAttackFls() override {}
    void runSufferFls() override {}
    void stopSufferFls() override {}
    void runMoveFls() override {}
    void stopMoveFls() override {}
    void runDeadFls() override {}
    void sufferDamage(KORCharacter*) override {}
    void sufferDamage(int) override {}
    int getAttackDamage() override { return m_damage; }
    float getCrit() override { return 0; }
    int getDef() override { return 0; }
    int getLife() override { return 1; }
    int getGold() override { return 0; }
    float getPenetrate() override { return 0; }
    float getStunRate() override { return 0; }

private:
    int m_damage = 0;
};

// An attacker kind, the seed that decides the spread, and whether a spark is expected: kind 0,
// close combat, shows one and kind 1, ranged, does not.
struct BlowOnPlayerCase {
    const char* name;
    int attackKind;
    long seed;
    bool spark;
};
class PlayerBlowTest : public FighterTest, public ::testing::WithParamInterface<BlowOnPlayerCase> {};

TEST_P(PlayerBlowTest, ABlowIsEightTenthsOfTheAttackWithItsSpread) {
    const BlowOnPlayerCase& c = GetParam();
    StubAttacker* attacker = StubAttacker::create(20, c.attackKind);
    // The seed is set twice: once to work out the spread here, then again so that the blow draws
    // the same number. A draw added before the spread would break the match.
    srand48(c.seed);
    // The spread runs from 0.90 to 1.09 in steps of 0.01.
    const double f = 0.9 + (lrand48() % 20) * 0.01;
    srand48(c.seed);
    const size_t sparks = player->getChildren().size();
    player->sufferDamage(attacker);
    // The product is cut, not rounded: an attack of 20 takes 14 at the lowest spread (14.4) and 17
    // at the highest (17.44).
    EXPECT_EQ(player->getLeftLife(), player->getLife() - static_cast<int>(20 * 0.8 * f));
    EXPECT_EQ(player->getChildren().size() - sparks, c.spark ? 2u : 1u);  // number (+ spark)
    EXPECT_GT(scene->calls.healBar, 0);
}

INSTANTIATE_TEST_SUITE_P(Attackers, PlayerBlowTest,
                         ::testing::Values(BlowOnPlayerCase{"CloseCombat", 0, 4, true},
                                           BlowOnPlayerCase{"Ranged", 1, 4, false},
                                           BlowOnPlayerCase{"OtherSpread", 0, 17, true}),
                         [](const ::testing::TestParamInfo<BlowOnPlayerCase>& info) { return info.param.name; });

TEST_F(FighterTest, DeathAsksForTheReviveOnceAndTheReviveGuardsThreeSeconds) {
    // The plain number overload has no spread, so this takes exactly the whole life.
    player->sufferDamage(player->getLife());
    EXPECT_TRUE(player->getIsDead());
    EXPECT_FALSE(player->isVisible());
    EXPECT_TRUE(player->getDeadSprite()->isVisible());
    EXPECT_FALSE(gun->isVisible());
    // A second call on a dead player must not lead to a second request for the revive.
    player->runDeadFls();
    h.stepSeconds(2);
    EXPECT_EQ(scene->calls.reborn, 1);
    player->sufferDamage(5);  // nothing more while dead
    EXPECT_LT(player->getLeftLife(), 1);

    player->runRebornFls();
    // The guard is already on while the revive pictures play, and the clip is full from the start.
    EXPECT_TRUE(player->getIsGodMode());
    EXPECT_EQ(scene->calls.weaponFresh, std::vector<float>{1.5f});
    EXPECT_EQ(gun->getBulletCount(), gun->getClipSize());
    h.stepSeconds(1.2);  // six revive pictures
    EXPECT_FALSE(player->getIsDead());
    EXPECT_EQ(player->getLeftLife(), player->getLife());
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(gun->isVisible());
    EXPECT_FALSE(player->getDeadSprite()->isVisible());
    // This ends 4.1 s after the revive began and the guard still holds: its three seconds run from
    // the end of the pictures, not from the call.
    h.stepSeconds(2.9);
    player->sufferDamage(5);
    EXPECT_EQ(player->getLeftLife(), player->getLife());
    // Now 3.1 s after the pictures, so the guard has ended and the next blow takes its full 5.
    h.stepSeconds(0.2);
    EXPECT_FALSE(player->getIsGodMode());
    player->sufferDamage(5);
    EXPECT_EQ(player->getLeftLife(), player->getLife() - 5);
}

TEST_F(FighterTest, HealsAreCappedAtFullLife) {
    struct Case { int kind, from, expected; };
    const int full = player->getLife();
    // Kind 1 gives 50 and kind 0 gives 20: from 30 they lead to 80 and 50. The last two cases
    // would pass full life and stop there.
    for (Case c : {Case{1, 30, std::min(80, full)}, Case{0, 30, 50}, Case{1, full - 10, full}, Case{0, full, full}}) {
        player->setLeftLife(c.from);
        player->runHealFls(c.kind);
        EXPECT_EQ(player->getLeftLife(), c.expected) << c.kind << " from " << c.from;
        EXPECT_EQ(player->getHealKind(), c.kind);
        EXPECT_TRUE(player->getHealSprite()->isVisible());
        h.stepSeconds(1);
        // A kind of -1 means that no heal is running.
        EXPECT_EQ(player->getHealKind(), -1);
        EXPECT_FALSE(player->getHealSprite()->isVisible());
    }
}

TEST_F(FighterTest, TheDecidedFloorSparesThePlayer) {
    KOREnemyManager::getInstance()->setFloorDecided(true);
    // Both overloads have to check for the decided floor, the one with an attacker and the one
    // with a plain number.
    player->sufferDamage(StubAttacker::create(50, 0));
    player->sufferDamage(10);
    EXPECT_EQ(player->getLeftLife(), player->getLife());
}

// --- Shield -----------------------------------------------------------------------------------------

TEST_F(FighterTest, TheShieldAbsorbsBreaksAndPassesNothingOn) {
    KORShield* shield = scene->shield;
    EXPECT_FALSE(shield->isVisible());
    shield->runShowFls();
    EXPECT_TRUE(shield->isVisible());
    EXPECT_EQ(shield->getLeftLife(), shield->getLife());
    // Leaves exactly 20, so the next blow of 30 is 10 more than the shield can take. That rest is
    // dropped and does not reach the player.
    shield->sufferDamage(shield->getLife() - 20);
    shield->sufferDamage(30);  // 20 left: breaks
    EXPECT_TRUE(shield->getIsBroken());
    EXPECT_EQ(player->getLeftLife(), player->getLife());
    const int left = shield->getLeftLife();
    shield->sufferDamage(StubAttacker::create(40, 0));  // absorbed without effect while breaking
    EXPECT_EQ(shield->getLeftLife(), left);
    h.stepSeconds(1.3);  // six break pictures
    EXPECT_FALSE(shield->isVisible());
    // Raising the shield again clears the broken state and restores its full life.
    shield->runShowFls();
    EXPECT_FALSE(shield->getIsBroken());
    EXPECT_EQ(shield->getLeftLife(), shield->getLife());
}

TEST_F(FighterTest, ABlowOnTheShieldIsEightTenthsWithASparkForCloseCombat) {
    KORShield* shield = scene->shield;
    shield->runShowFls();
    srand48(8);
    const double f = 0.9 + (lrand48() % 20) * 0.01;
    // Seeded again so that the blow draws the spread worked out above; 25 x 0.8 x f gives 18 to
    // 21.
    srand48(8);
    const size_t children = shield->getChildren().size();
    const size_t sounds = h.audio().playedEffects().size();
    shield->sufferDamage(StubAttacker::create(25, 0));
    EXPECT_EQ(shield->getLeftLife(), shield->getLife() - static_cast<int>(25 * 0.8 * f));
    // Two new children: the number and the spark.
    EXPECT_EQ(shield->getChildren().size(), children + 2);
    EXPECT_EQ(h.audio().playedEffects().size(), sounds + 1);  // the spark's sound
}

// --- Numbers ----------------------------------------------------------------------------------------

TEST_F(FighterTest, EveryNumberFloatsForOneSecondOnItsOwn) {
    player->runNumber(12, false);
    engine::GlyphLabel* first = player->getNumberLabel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getString(), "-12");
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    // Keeps the label alive after the player drops it, so its parent can still be read; the
    // release at the end matches this.
    first->retain();
    h.stepSeconds(0.5);
    player->runNumber(40, true);
    // The getter gives the newest number; the older one stays on the player until its own second
    // is over.
    engine::GlyphLabel* second = player->getNumberLabel();
    EXPECT_EQ(second->getString(), "!40");
    EXPECT_FLOAT_EQ(second->getScale(), 1.2f);
    EXPECT_EQ(first->getParent(), player);
    h.stepSeconds(0.5);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), player);
    h.stepSeconds(0.5);
    // With the last number gone the getter returns null rather than a stale label.
    EXPECT_EQ(player->getNumberLabel(), nullptr);
    first->release();
}

TEST_F(FighterTest, HitSparksSoundExceptOnAMonsterAndGoWhenTheirPicturesEnd) {
    struct Case { int kind; size_t sounds; };
    for (Case c : {Case{KORCharacter::kSparkOnPlayer, 1}, Case{KORCharacter::kSparkOnMonster, 0},
                   Case{KORCharacter::kSparkOnShield, 1}}) {
        const size_t before = h.audio().playedEffects().size();
        const size_t children = player->getChildren().size();
        player->showSufferFuck(c.kind);
        EXPECT_EQ(h.audio().playedEffects().size() - before, c.sounds) << c.kind;
        EXPECT_EQ(player->getChildren().size(), children + 1) << c.kind;
        // Five pictures of 0.2 s take 1 s; the spark then removes itself, so the child count is
        // back where it was.
        h.stepSeconds(1.1);  // five pictures at most
        EXPECT_EQ(player->getChildren().size(), children) << c.kind;
    }
}

}  // namespace
