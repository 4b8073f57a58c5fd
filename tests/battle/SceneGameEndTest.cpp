// How a floor of the battle scene ends: the win and the lift going up, the revive offer, the
// loss and the lift going down, and a restart with projectiles in flight.
#include "SceneGameFixture.h"
#include "battle/KORBomb.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "overlays/KORFgReborn.h"
#include "profile/ZDEncrypt.h"

namespace {

// Counts the bombs that are direct children of the action layer at this moment. The layer holds
// monsters as well, so the cast picks out the bombs by type, and a bomb taken off the layer no
// longer counts.
size_t bombCount(KORSceneGame* scene) {
    size_t count = 0;
    for (engine::Node* child : scene->getActionLayer()->getChildren())
        if (dynamic_cast<KORBomb*>(child)) ++count;
    return count;
}

// Builds one monster group in the form the floor table uses: group(90002, 3) gives an m element
// with mid 90002, quan 3 and both params 0.
std::string group(int mid, int quan) {
    return "<m mid=\"" + std::to_string(mid) + "\" quan=\"" + std::to_string(quan) + "\" paramA=\"0\" paramB=\"0\"/>";
}

TEST_F(SceneGameTest, TheWinRaisesTheFloorAndTheNextBattleStartsTenAndAHalfSecondsLater) {
    KORSceneGame* scene = startScene();
    ASSERT_EQ(events, std::vector<std::string>{"S,ch0"});
    // The 40 is the baseline for the last gold check, which must find more than this once the
    // coins of the killed monsters are in.
    ZDEncrypt::getInstance()->setGoldCount(40);
    killAllMonsters();
    ASSERT_TRUE(scene->getIsOver());
    EXPECT_TRUE(scene->isDecided());
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), 0);
    // The coins still land in the profile, but the counter reads 0 from the win on.
    EXPECT_EQ(scene->getGoldLabel()->getString(), "0");

    // The win picture takes 2.5 s, then the floor is passed.
    ASSERT_TRUE(h.stepUntil([] { return ZDEncrypt::getInstance()->getCurChapterLvl() == 1; }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"S,ch0", "E,ch0"}));
    EXPECT_EQ(scene->getGoldLabel()->getString(), "0");
    EXPECT_FALSE(scene->getLevelLabel()->isVisible());
    for (engine::Sprite* board : scene->getPassBoards()) EXPECT_TRUE(board->isVisible());

    // Taken on the frame where the profile's floor changed, so the wait below is measured from the
    // pass and not from the win.
    const uint64_t passed = h.framesStepped();
    bool counterStayedAtZero = true;
    ASSERT_TRUE(h.stepUntil(
        [&] {
            // The running scene is compared before anything is read from the old one: once it has
            // been replaced it may be freed, and its label must not be touched.
            if (h.stage().getRunningScene() != scene) return true;
            // Sampled on each frame until the scene changes. The flag can only go from true to
            // false, so a single frame with another number is remembered.
            counterStayedAtZero = counterStayedAtZero && scene->getGoldLabel()->getString() == "0";
            return false;
        },
        700));
    // Frames become seconds at 60 a second: 10.5 s is 630 frames, give or take 3, which fits under
    // the limit of 700.
    EXPECT_NEAR((h.framesStepped() - passed) / 60.0, 10.5, 0.05);
    EXPECT_TRUE(counterStayedAtZero);
    EXPECT_GT(ZDEncrypt::getInstance()->getGoldCount(), 40);
    auto* next = dynamic_cast<KORSceneGame*>(h.stage().getRunningScene());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getChapter(), 1);
    // The scene that leaves names the floor it was made for, not the one the profile is on now.
    EXPECT_EQ(events, (std::vector<std::string>{"S,ch0", "E,ch0", "E,ch0", "S,ch1"}));
}

TEST_F(SceneGameTest, FromTheWinOnThePlayerTakesNoBlowsAndIsOfferedNoRevive) {
    KORSceneGame* scene = startScene();
    killAllMonsters();
    ASSERT_TRUE(scene->isDecided());
    KORPlayer* player = scene->getPlayer();
    const int life = player->getLeftLife();
    // The same blow that killPlayer uses to bring the player down, so unchanged life means that it
    // was ignored and not merely survived.
    player->sufferDamage(100000);
    EXPECT_EQ(player->getLeftLife(), life);
    // Asks for the offer directly instead of through a death, so the refusal has to come from the
    // scene itself.
    scene->addFgRebornLayer();
    EXPECT_FALSE(h.findByName("reborn"));
    // Longer than the 2.5 s win picture, so the floor is passed in spite of the blow and the
    // request.
    h.stepSeconds(3);
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), 1);
}

struct FloorCase {
    int from;
    bool win;
    int to;
};

class SceneFloorLimitTest : public SceneGameTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(SceneFloorLimitTest, TheLiftStaysBetweenTheFirstAndTheLastFloor) {
    const FloorCase& c = GetParam();
    // Set before the scene is made, because the scene keeps the floor it was created for and names
    // it in its events.
    ZDEncrypt::getInstance()->setCurChapterLvl(static_cast<int8_t>(c.from));
    KORSceneGame* scene = startScene();
    if (c.win) scene->gamePassFls();
    else scene->failChapter();
    // Read without stepping a frame: the profile moves within the call itself, ahead of the lift
    // animation.
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), c.to);
    EXPECT_EQ(events.back(), (c.win ? "E,ch" : "F,ch") + std::to_string(c.from));
}

// A win on 98 stays on 98 and a loss on 0 stays on 0. The two cases from 5 show the plain step
// down to 4 and up to 6.
INSTANTIATE_TEST_SUITE_P(Floors, SceneFloorLimitTest,
                         ::testing::Values(FloorCase{98, true, 98}, FloorCase{0, false, 0}, FloorCase{5, false, 4},
                                           FloorCase{5, true, 6}));

TEST_F(SceneGameTest, LettingTheReviveRunOutLosesTheFloorAndReturnsToTheHub) {
    ZDEncrypt::getInstance()->setCurChapterLvl(3);
    KORSceneGame* scene = startScene();
    h.stepSeconds(4);
    killPlayer(scene);
    ASSERT_TRUE(h.findByName("reborn"));
    EXPECT_TRUE(scene->getPlayer()->getIsPaused());
    const uint64_t offered = h.framesStepped();
    // The empty check comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(h.stepUntil([this] { return !events.empty() && events.back() == "F,ch3"; }, 400));
    EXPECT_NEAR((h.framesStepped() - offered) / 60.0, 6.0, 0.05);
    EXPECT_FALSE(h.findByName("reborn"));
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), 2);

    // The remaining monsters go 3 s into the floor change, which starts 1.5 s after the loss.
    const std::vector<KOREnemy*> left = monsters();
    // Guards the front() below and shows that the loss itself leaves the monsters standing.
    ASSERT_FALSE(left.empty());
    // They are due 1.5 + 3 = 4.5 s after the loss, so they are looked for at 4.4 s and again at
    // 4.6 s.
    h.stepSeconds(4.4);
    EXPECT_EQ(left.front()->getParent(), scene->getActionLayer());
    h.stepSeconds(0.2);
    EXPECT_TRUE(monsters().empty());
    // The offer runs for 6 s, or 360 frames. The result can be off by the 3 frames allowed above,
    // hence the wider tolerance below.
    const uint64_t lost = offered + 360;
    ASSERT_TRUE(h.stepUntil([&] { return h.stage().getRunningScene() != scene; }, 600));
    EXPECT_NEAR((h.framesStepped() - lost) / 60.0, 9.5, 0.1);
    EXPECT_EQ(h.stage().getRunningScene()->getName(), "equip");
}

TEST_F(SceneGameTest, TheReviveButtonRevivesWithThreeVolleysOfBombs) {
    KORSceneGame* scene = startScene();
    killPlayer(scene);
    auto* reborn = h.findByNameAs<KORFgReborn>("reborn");
    ASSERT_TRUE(reborn);
    h.tap(h.centerOf(reborn->getRebornItem()));
    EXPECT_FALSE(h.findByName("reborn"));
    EXPECT_FALSE(scene->getPlayer()->getIsDead());
    EXPECT_FALSE(scene->getPlayer()->getIsPaused());
    // Three volleys of five, all on the layer straight after the tap.
    EXPECT_EQ(bombCount(scene), 15u);
    // Outlasts the 6 s of the offer, so a countdown that was still running would have added a loss
    // event by now.
    h.stepSeconds(8);
    EXPECT_EQ(events, std::vector<std::string>{"S,ch0"});
    EXPECT_EQ(scene->getPlayer()->getLeftLife(), scene->getPlayer()->getLife());
}

TEST_F(SceneGameTest, ReviveAfterTheLastNumberStillOnlyRevives) {
    KORSceneGame* scene = startScene();
    killPlayer(scene);
    auto* reborn = h.findByNameAs<KORFgReborn>("reborn");
    ASSERT_TRUE(reborn);
    // "0" is up: the count is below zero, where the overlay's own closing step loses the floor.
    h.stepSeconds(5.1);
    // Confirms the setup: at 5.1 s the overlay is still up, short of the 6 s at which it gives the
    // floor up.
    ASSERT_LT(reborn->getCount(), 0);
    reborn->rebornPlayer(0);
    // Goes past the 6 s mark, to 7.1 s, where a closing step that was still pending would have
    // lost the floor.
    h.stepSeconds(2);
    EXPECT_EQ(events, std::vector<std::string>{"S,ch0"});
    EXPECT_FALSE(scene->isDecided());
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), 0);
}

TEST_F(SceneGameTest, ARestartTakesTheProjectilesInFlightAlong) {
    // Ranged monsters only, so one throws while the floor restarts.
    overrideFirstFloor(group(90002, 3));
    KORSceneGame* scene = startScene();
    ASSERT_TRUE(h.stepUntil(
        [] {
            for (KOREnemy* monster : KOREnemyManager::getInstance()->liveEnemies())
                if (monster->getProjectilesInFlight() > 0) return true;
            return false;
        },
        1800));
    std::vector<KOREnemy*> throwers;
    for (KOREnemy* monster : monsters())
        if (monster->getProjectilesInFlight() > 0) throwers.push_back(monster);
    // The restart takes these monsters off the layer. The extra reference keeps them readable
    // afterwards and is given back at the end of the test.
    for (KOREnemy* monster : throwers) monster->retain();
    const int life = scene->getPlayer()->getLife();
    scene->restartGame();
    for (KOREnemy* monster : throwers) {
        EXPECT_EQ(monster->getProjectilesInFlight(), 0);
        EXPECT_FALSE(monster->getParent());
    }
    // Leaves time for a projectile that outlived the restart to reach the player, which would show
    // as lost life.
    h.stepSeconds(2);
    EXPECT_EQ(scene->getPlayer()->getLeftLife(), life);
    for (KOREnemy* monster : throwers) monster->release();
}

}  // namespace
