// Floor 1 played through the fixture: three monsters walk in, the player taps the fire button,
// the last death wins the floor; the same seed plays the same fight.
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORWeapon.h"

namespace {

class FloorPlayTest : public BattleTest {
protected:
    // Plays floor 1 tapping at most every `tapEvery` frames (0: never) until it is decided or
    // `maxSeconds` pass; returns one line per frame in which something changed.
    std::vector<std::string> play(long seed, int tapEvery, int maxSeconds = 60) {
        h.seedRandom(seed);
        scene = startBattle();
        std::vector<std::string> trace;
        if (!scene) return trace;
        std::string last;
        for (int frame = 0; frame < maxSeconds * 60 && !scene->isOver && !scene->player->getIsDead(); ++frame) {
            // Taps while a monster is in reach and the clip is not empty, as a player would.
            KORWeapon* gun = scene->player->getWeapon();
            const bool worth = KOREnemyManager::getInstance()->getTopEnemy() && gun->getBulletCount() > 0;
            if (tapEvery > 0 && frame % tapEvery == 0 && worth) scene->player->runAttackFls();
            if (tapEvery > 0 && frame % tapEvery == 1) scene->player->stopAttackFls();
            h.step();
            std::string state = "life " + std::to_string(scene->player->getLeftLife());
            for (KOREnemy* e : monsters())
                state += " | " + std::to_string(e->getLane()) + ":" + std::to_string(e->getLeftLifeValue()) + "@" +
                         std::to_string(static_cast<int>(e->getPosition().x));
            if (state != last) trace.push_back(std::to_string(frame) + " " + state);
            last = state;
        }
        return trace;
    }

    BattleFixtureScene* scene = nullptr;
};

TEST_F(FloorPlayTest, TappingTheFireButtonClearsFloorOne) {
    const std::vector<std::string> trace = play(2027, 12);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->isOver) << (trace.empty() ? "" : trace.back());
    EXPECT_TRUE(monsters().empty());
    EXPECT_TRUE(KOREnemyManager::getInstance()->isFloorDecided());
    EXPECT_FALSE(scene->player->getIsDead());
    // The gold of each monster follows its death animation.
    h.stepSeconds(1);
    ASSERT_EQ(scene->calls.gold.size(), 3u);
    ASSERT_EQ(scene->calls.remains.size(), 3u);
    for (auto& [point, gold] : scene->calls.gold) {
        EXPECT_GT(gold, 0);
        EXPECT_GT(point.x, playOx());
        EXPECT_LT(point.x, playOx() + 800);
    }
    // Decided: nothing more reaches the player.
    const int life = scene->player->getLeftLife();
    scene->player->sufferDamage(10);
    EXPECT_EQ(scene->player->getLeftLife(), life);
}

TEST_F(FloorPlayTest, TheSameSeedPlaysTheSameFight) {
    const std::vector<std::string> first = play(99, 15);
    ASSERT_TRUE(scene && scene->isOver);
    const int wonAt = scene->wonAtFrame;
    const std::vector<std::string> second = play(99, 15);
    ASSERT_TRUE(scene && scene->isOver);
    EXPECT_EQ(scene->wonAtFrame, wonAt);
    EXPECT_EQ(first, second);
}

TEST_F(FloorPlayTest, APlayerWhoNeverFiresFallsAndIsOfferedTheReviveOnce) {
    play(5, 0, 120);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->player->getIsDead());
    EXPECT_FALSE(scene->isOver);
    h.stepSeconds(3);
    EXPECT_EQ(scene->calls.reborn, 1);
    EXPECT_EQ(monsters().size(), 3u);
    EXPECT_FALSE(scene->isOver);  // the floor is not won while the player is down
}

}  // namespace
