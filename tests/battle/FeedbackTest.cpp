// What the player sees of blows, low life, frozen monsters and the floor's end.
#include <gtest/gtest.h>

#include "SceneGameFixture.h"
#include "battle/KOREnemy.h"
#include "battle/KORFrostCover.h"
#include "battle/KORHitCue.h"
#include "battle/KORPlayer.h"
#include "engine/render/TextLabel.h"

namespace {

KORFrostCover* frostOf(KOREnemy* monster) {
    // Only direct children are searched, so a cover nested any deeper would count as missing; the
    // caller asserts on null before it uses the result.
    for (engine::Node* child : monster->getChildren())
        if (auto* cover = dynamic_cast<KORFrostCover*>(child)) return cover;
    return nullptr;
}

}  // namespace

TEST_F(SceneGameTest, EveryBlowFlashesTheEdgesAndLowLifePulses) {
    KORSceneGame* scene = startScene();
    ASSERT_NE(scene, nullptr);
    KORHitCue* cue = scene->getHitCue();
    ASSERT_NE(cue, nullptr);
    h.step(10);
    EXPECT_EQ(cue->getFlashOpacity(), 0) << "a full life flashes nothing";
    KORPlayer* player = scene->getPlayer();
    const int life = player->getLife();
    // A small blow at high life flashes weaker than a blow near the end.
    player->sufferDamage(life / 10);
    h.step();
    // Read one frame after the blow, while the flash still stands, and kept as the measure for the
    // second blow.
    const float early = cue->getFlashOpacity();
    EXPECT_GT(early, 0);
    EXPECT_FALSE(cue->isPulsing());
    h.stepSeconds(1);
    EXPECT_EQ(cue->getFlashOpacity(), 0) << "the flash fades";
    // Sized from the life still left, so that it aims at a fifth of full life: with 100 in all and
    // 90 left, the blow is 70.
    player->sufferDamage(player->getLeftLife() - life / 5);
    h.step();
    EXPECT_GT(cue->getFlashOpacity(), early);
    EXPECT_TRUE(cue->isPulsing());
}

TEST_F(SceneGameTest, FrozenMonstersStandUnderIceUntilTheyThaw) {
    KORSceneGame* scene = startScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(h.stepUntil([] { return !monsters().empty(); }, 1200));
    KOREnemy* monster = monsters().front();
    KORFrostCover* cover = frostOf(monster);
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isCovering()) << "waiting to walk in is no freeze";
    monster->freeze(1.0f);
    EXPECT_TRUE(cover->isCovering());
    EXPECT_EQ(cover->getSpriteFrame(), monster->getSpriteFrame());
    // The one-second freeze has up to 600 frames to end, so the limit is reached only if the ice
    // stays.
    EXPECT_TRUE(h.stepUntil([&] { return !cover->isCovering(); }, 600));
}

TEST_F(SceneGameTest, TheFloorCaptionMakesWayForTheVictoryBanner) {
    KORSceneGame* scene = startScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(h.stepUntil([] { return !monsters().empty(); }, 1200));
    // Without this the last check would also pass for a caption that had never been shown.
    ASSERT_TRUE(scene->getLevelLabel()->isVisible());
    // One round of kills need not end the floor, so it is repeated; the cap of 40 stops an endless
    // floor from hanging the test.
    for (int round = 0; round < 40 && !scene->isDecided(); ++round) killAllMonsters();
    ASSERT_TRUE(scene->isDecided());
    EXPECT_FALSE(scene->getLevelLabel()->isVisible());
}
