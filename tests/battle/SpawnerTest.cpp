/*
 * Turns floor tables into monsters and checks their number, kind, lane and arrival time, then how
 * the enemy manager picks a target, queues attackers and clears the floor. Tests that need a
 * special floor replace the table first and only then call initEnemy() or startBattle(), because
 * the monsters are built from the table at that point. The manager is a singleton, so what one
 * call places is what the later queries in the same test see. Tests that call startBattle() also
 * have a scene with a player and an action layer, which the win, target and clearing checks need.
 */
#include <cstdlib>

#include "BattleFixture.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "data/KORXMLReader.h"
#include "profile/ZDEncrypt.h"

namespace {

using SpawnerTest = BattleTest;

// Builds one monster group of a wave as XML text, with no elites or fast ones by default.
// group(90001, 3) gives mid 90001, quan 3 and both params 0; several results can be joined with +
// to fill one wave.
std::string group(int mid, int quan, int paramA = 0, int paramB = 0) {
    return "<m mid=\"" + std::to_string(mid) + "\" quan=\"" + std::to_string(quan) + "\" paramA=\"" +
           std::to_string(paramA) + "\" paramB=\"" + std::to_string(paramB) + "\"/>";
}

TEST_F(SpawnerTest, FirstFloorIsThreeMonstersArrivingOverTheWave) {
    std::unique_ptr<KORChapterData> floor = KORXMLReader::getInstance()->getChapterData(1);
    ASSERT_TRUE(floor);
    ASSERT_EQ(floor->getWaveCount(), 1);
    const ChapterWave wave = floor->getWave(0);
    // The arrival times below rest on these two numbers, in milliseconds: 3600 shared by three
    // monsters is 1.2 s each after a lead of 1.5 s, so they are due at about 2.7, 3.9 and 5.1 s.
    ASSERT_EQ(wave.appear, 1500);
    ASSERT_EQ(wave.contin, 3600);

    // Seeding twice with the same value lets the test note the draws beforehand and the spawner
    // then repeat them. This holds only while initEnemy() takes one lrand48() per monster, in list
    // order, with no other draw before or between them.
    srand48(77);
    long draws[3];
    for (long& d : draws) d = lrand48();
    srand48(77);
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    spawner->initEnemy();
    ASSERT_EQ(spawner->getChapterMonsterCnt(), 3);
    const std::vector<KOREnemy*> list = spawner->getEnemyList();
    ASSERT_EQ(list.size(), 3u);
    // Lanes go round by list position as (i + 1) % 3, so the first monster starts in lane 1 and
    // the third in lane 0.
    const int lanes[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->getMonsterIndex(), 0);
        EXPECT_EQ(list[i]->getLane(), lanes[i]);
        EXPECT_FALSE(list[i]->getIsElite() || list[i]->getIsFast());
        // (i + 1) x 3.6 s / 3 + 1.5 s + jitter of the monster's own draw.
        EXPECT_FLOAT_EQ(list[i]->getHoldTime(), static_cast<float>((i + 1) * 1.2f + 1.5 + (draws[i] % 20) * 0.001));
    }
}

// One group and the order of kinds expected from it. paramA is the number of elites asked for and
// paramB the number of fast ones; kinds needs exactly quan entries, since the lists are compared
// whole.
struct GroupCase {
    const char* name;
    int quan, paramA, paramB;
    std::vector<char> kinds;  // o ordinary, e elite, f fast, in list order
};

// Adds the GroupCase parameter to the spawner fixture, so each case runs with its own set-up.
class SpawnerGroupTest : public SpawnerTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(SpawnerGroupTest, SpecialsSpreadEvenlyAndTheGroupKeepsItsSize) {
    const GroupCase& c = GetParam();
    overrideFirstFloor(group(90001, c.quan, c.paramA, c.paramB));
    KOREnemyManager::getInstance()->initEnemy();
    const std::vector<KOREnemy*> list = monsters();
    ASSERT_EQ(static_cast<int>(list.size()), c.quan);
    EXPECT_EQ(KOREnemyManager::getInstance()->getChapterMonsterCnt(), c.quan);
    std::vector<char> kinds;
    // Fast is asked before elite, so a monster reporting both would count as fast.
    for (KOREnemy* e : list) kinds.push_back(e->getIsFast() ? 'f' : e->getIsElite() ? 'e' : 'o');
    EXPECT_EQ(kinds, c.kinds);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->getLane(), static_cast<int>((i + 1) % 3));
}

// Specials sit at multiples of quan / (paramA + paramB). Ten monsters with two elites give 10 / 2
// = 5, so positions 5 and 10; six with one of each give positions 3 and 6, elite first. In the
// groups of three the spacing is 2, so only position 2 takes a special and the rest are dropped.
// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Groups, SpawnerGroupTest,
    ::testing::Values(
        GroupCase{"TenWithTwoElites", 10, 2, 0, {'o', 'o', 'o', 'o', 'e', 'o', 'o', 'o', 'o', 'e'}},
        GroupCase{"ElitesBeforeFast", 6, 1, 1, {'o', 'o', 'e', 'o', 'o', 'f'}},
        GroupCase{"NoSpecials", 4, 0, 0, {'o', 'o', 'o', 'o'}},
        // More specials than room: one every second position, never past the group's end.
        GroupCase{"MoreSpecialsThanPositions", 3, 2, 2, {'o', 'e', 'o'}},
        GroupCase{"SpacingOfOneAtTheEnd", 3, 1, 1, {'o', 'e', 'o'}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST_F(SpawnerTest, BossesOfAFourthWaveArriveTwoSecondsApartFromTheWaveEnd) {
    // The only wave of this floor stands in the first slot but carries number 4, so its number and
    // its place differ.
    overrideTable("gate.xml",
                  "<g><gate id=\"9001\" wave=\"1\"><w no=\"4\" appear=\"2000\" contin=\"6000\">" + group(91002, 3) +
                      "</w></gate></g>");
    KOREnemyManager::getInstance()->initEnemy();
    const std::vector<KOREnemy*> list = monsters();
    ASSERT_EQ(list.size(), 3u);
    // Appear 2 s plus contin 6 s puts the first boss at 8 s, the next at 6 and the last at 4, so
    // the list runs from the latest arrival to the earliest. There is no random jitter in these
    // times.
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(list[n]->getMonsterIndex(), 5);
        EXPECT_FLOAT_EQ(list[n]->getHoldTime(), 2.0f + 6.0f - 2.0f * n);
    }
}

TEST_F(SpawnerTest, GroupsWithoutAPlaceableMonsterAreLeftOut) {
    // 91012 is past the fifteen kinds, 90000 before them, 91016 a kind-less record id.
    overrideFirstFloor(group(91012, 2) + group(90001, 2) + group(90000, 1) + group(95000, 4));
    KOREnemyManager::getInstance()->initEnemy();
    // Of the nine monsters asked for, only the two of 90001 remain. The bound of 0.02 s below is
    // just above the largest jitter, 19 x 0.001 s, so even a small share of the wave's time would
    // break it.
    EXPECT_EQ(KOREnemyManager::getInstance()->getChapterMonsterCnt(), 2);
    ASSERT_EQ(monsters().size(), 2u);
    // The skipped groups take no share of the wave's half-second spread either.
    for (KOREnemy* e : monsters()) EXPECT_LT(e->getHoldTime(), 0.02f);
}

TEST_F(SpawnerTest, AFloorWithNothingToPlaceIsWonAtTheNextStep) {
    overrideFirstFloor(group(91013, 3));
    BattleFixtureScene* scene = startBattle();
    ASSERT_TRUE(scene);
    EXPECT_EQ(KOREnemyManager::getInstance()->getChapterMonsterCnt(), 0);
    // With no monsters on the floor no death can bring about the win, so the step itself has to
    // find that nothing is left.
    h.step();
    EXPECT_TRUE(scene->isOver);
    EXPECT_TRUE(KOREnemyManager::getInstance()->isFloorDecided());
}

TEST_F(SpawnerTest, AMissingFloorHasNoMonsters) {
    ZDEncrypt::getInstance()->setCurChapterLvl(98);
    // The table holds gate 9001 alone, so the chosen floor has no record and initEnemy() must
    // leave an empty list instead of reading from one.
    overrideTable("gate.xml", "<g><gate id=\"9001\" wave=\"1\"/></g>");
    KOREnemyManager::getInstance()->initEnemy();
    EXPECT_EQ(KOREnemyManager::getInstance()->getChapterMonsterCnt(), 0);
    EXPECT_TRUE(monsters().empty());
}

TEST_F(SpawnerTest, TopEnemyIsTheLeftmostInsideThePlayArea) {
    overrideFirstFloor(group(90001, 3));
    BattleFixtureScene* scene = startBattle();
    ASSERT_TRUE(scene);
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    EXPECT_EQ(spawner->getTopEnemy(), nullptr);  // all wait beyond the right edge
    const std::vector<KOREnemy*> list = monsters();
    // The right edge of the play area: its left offset plus a width of 800. Adding half a
    // monster's width to a position below puts the monster's left side, not its centre, at the
    // stated distance from this edge.
    const float edge = static_cast<float>(playOx() + 800);
    const float half = list[0]->getContentSize().width * 0.5f;
    // The left sides now lie 1, 40 and 40 units inside the edge. The y values are kept, so the
    // lanes do not change.
    list[0]->setPosition(edge + half - 1, list[0]->getPosition().y);
    list[1]->setPosition(edge + half - 40, list[1]->getPosition().y);
    list[2]->setPosition(edge + half - 40, list[2]->getPosition().y);
    EXPECT_EQ(spawner->getTopEnemy(), list[1]);  // on equal edges the earlier one
    // One unit further left is enough to take the lead from the earlier monster.
    list[2]->setPosition(edge + half - 41, list[2]->getPosition().y);
    EXPECT_EQ(spawner->getTopEnemy(), list[2]);
}

TEST_F(SpawnerTest, AttackQueuesHoldOneCloseTwoRangedNoThirdKind) {
    overrideFirstFloor(group(90001, 3));
    KOREnemyManager* spawner = KOREnemyManager::getInstance();
    spawner->initEnemy();
    const std::vector<KOREnemy*> list = monsters();
    // The number of attackers that may stand in a queue of the given kind; 0 means that this kind
    // may not attack at all.
    struct Case { int kind, capacity; };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.kind);
        for (int n = 0; n < 3; ++n) {
            // The question comes before the push, so n is the number already pushed. Kind 1
            // answers yes, yes, no. The question is put for list[0] throughout, and having joined
            // the queue itself does not earn it a yes once the queue is full.
            EXPECT_EQ(spawner->isEnemyCanAttack(1, c.kind, list[0]), n < c.capacity);
            spawner->pushAttackQueue(1, c.kind, list[n]);
        }
    }
    // Joining twice changes nothing; a newcomer behind others stands a quarter width further left.
    const float x = list[2]->getPosition().x;
    // The loop above used 1 as the first argument, so this queue is still empty and the size of 1
    // comes from these two pushes alone.
    spawner->pushAttackQueue(0, 0, list[0]);
    spawner->pushAttackQueue(0, 0, list[0]);
    EXPECT_EQ(spawner->attackQueueSize(0, 0), 1u);
    spawner->pushAttackQueue(0, 0, list[2]);
    EXPECT_FLOAT_EQ(list[2]->getPosition().x, x - list[2]->getContentSize().width * 0.25f);
    // Popping frees the newest entry, whichever monster it is.
    spawner->popAttackQueue(0, 0);
    EXPECT_TRUE(spawner->isEnemyAttack(0, 0, list[0]));
    EXPECT_FALSE(spawner->isEnemyAttack(0, 0, list[2]));
}

TEST_F(SpawnerTest, ClearingTheFloorTakesMonstersAndTheirProjectilesOffTheScreen) {
    overrideFirstFloor(group(90002, 2));
    BattleFixtureScene* scene = startBattle();
    ASSERT_TRUE(scene);
    // Walk them in until both have thrown once.
    ASSERT_TRUE(h.stepUntil([&] {
        // An empty list would pass this check at once, so it relies on the two monsters placed
        // above. The step limit makes the test fail, not hang, if one of them never throws.
        for (KOREnemy* e : monsters())
            if (e->getProjectilesInFlight() == 0) return false;
        return true;
    }, 60 * 30));
    KOREnemy* dying = monsters()[0];
    // Holds a reference of the test's own, so the monster can still be asked for its parent after
    // the manager and the scene have let go of it. The release at the end of the test pairs with
    // this.
    dying->retain();
    dying->sufferDamage(99999);  // dead, its projectile still in the air
    ASSERT_EQ(dying->getProjectilesInFlight(), 1);
    // Counted after the death, when the dying monster is still on the layer; otherwise the
    // difference below would be three and not four.
    const size_t before = scene->actionLayer->getChildren().size();
    KOREnemyManager::getInstance()->clearAllEnemyList();
    EXPECT_TRUE(monsters().empty());
    EXPECT_EQ(dying->getParent(), nullptr);
    EXPECT_EQ(scene->actionLayer->getChildren().size(), before - 4);  // two monsters, two projectiles
    // A projectile that survived the clearing could reach the player in the next three seconds and
    // would show up as lost life.
    const int life = scene->player->getLeftLife();
    h.stepSeconds(3);
    EXPECT_EQ(scene->player->getLeftLife(), life);
    dying->release();
}

}  // namespace
