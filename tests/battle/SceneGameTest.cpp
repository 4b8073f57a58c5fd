// The battle scene while a floor runs: layout, HUD, pause, tools and bombs.
#include <cmath>

#include "SceneGameFixture.h"
#include "battle/KORBomb.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORShieldButton.h"
#include "battle/KORWeapon.h"
#include "battle/KORWeaponButton.h"
#include "common/KORLayout.h"
#include "engine/core/Actions.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "overlays/KORFgPause.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDMenuItemImage.h"
#include "shell/ZDMutiMenu.h"

namespace {

// Looks at the action layer's direct children and keeps their order, so a test can match bombs[i]
// to the i-th throw. The pointers aren't retained; read them while the scene still holds the
// bombs.
std::vector<KORBomb*> bombsOf(KORSceneGame* scene) {
    std::vector<KORBomb*> bombs;
    for (engine::Node* child : scene->getActionLayer()->getChildren())
        if (auto* bomb = dynamic_cast<KORBomb*>(child)) bombs.push_back(bomb);
    return bombs;
}

// A tool without a count label gives "?", which equals no expected number, so the comparison fails
// with a readable message instead of a null access.
std::string countOf(engine::Node* tool) {
    auto* label = dynamic_cast<engine::GlyphLabel*>(tool->getChildByTag(KORSceneGame::kCountLabelTag));
    return label ? label->getString() : "?";
}

// --- Layout ------------------------------------------------------------------------------------

struct WindowCase {
    const char* name;
    engine::Size window;
    // Offset of the 800 x 480 play area inside the window: a 1000 wide window leaves (1000 - 800)
    // / 2 = 100 on the left, a 600 high one (600 - 480) / 2 = 60 below.
    float ox, oy;
    bool sideBars;
};

qmtest::HarnessOptions windowOptions(engine::Size window) {
    qmtest::HarnessOptions options;
    options.windowSize = window;
    return options;
}

// GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
// used here. It has to be: the window size goes to the base constructor, before the test body
// runs.
class SceneLayoutTest : public SceneGameTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    SceneLayoutTest() : SceneGameTest(windowOptions(GetParam().window)) {}
};

TEST_P(SceneLayoutTest, ControlsSitInTheCentredPlayAreaWithBarsInTheMargins) {
    const WindowCase& c = GetParam();
    KORSceneGame* scene = startScene();
    ASSERT_TRUE(scene);
    const engine::Size fire = scene->getWeaponButton()->getContentSize();
    // The fixed offsets are measured from the play area's corner, not the window's. In the wide
    // case the fire button's centre is at 100 + 669 plus half its width.
    EXPECT_FLOAT_EQ(scene->getWeaponButton()->getPosition().x, c.ox + 669 + fire.width * 0.5f);
    EXPECT_FLOAT_EQ(scene->getWeaponButton()->getPosition().y, c.oy + fire.height * 0.5f);
    const engine::Size shield = scene->getShieldButton()->getContentSize();
    EXPECT_FLOAT_EQ(scene->getShieldButton()->getPosition().x, c.ox + 22 + shield.width * 0.5f);
    const engine::Size pause = scene->getPauseButton()->getContentSize();
    // The x takes off the button's full width, the y just half its height plus a gap of 9.6, so
    // the two axes can't share one formula.
    EXPECT_FLOAT_EQ(scene->getPauseButton()->getPosition().x, c.ox + 800 - pause.width);
    EXPECT_FLOAT_EQ(scene->getPauseButton()->getPosition().y, c.oy + 480 - pause.height * 0.5f - 9.6f);
    // The tools are placed by the width of this cool-down picture, not by their own content size,
    // so the expected x needs the same sprite frame.
    engine::Sprite* backing = engine::Sprite::createWithSpriteFrameName(ZDMenuItemImage::kCoolDownBase);
    ASSERT_TRUE(backing);
    const float toolX[] = {198, 307, 417, 525};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FLOAT_EQ(scene->getToolButton(id)->getPosition().x, c.ox + toolX[id] + backing->getContentSize().width * 0.5f);
        EXPECT_FLOAT_EQ(scene->getToolButton(id)->getPosition().y, scene->getWeaponButton()->getPosition().y - 2);
    }

    // The margin bars are recognised by type alone: another ColorLayer put directly into this
    // layer would break the count of two below.
    std::vector<engine::ColorLayer*> bars;
    for (engine::Node* child : scene->getFgLayer()->getChildren())
        if (auto* bar = dynamic_cast<engine::ColorLayer*>(child)) bars.push_back(bar);
    ASSERT_EQ(bars.size(), 2u);
    for (engine::ColorLayer* bar : bars) {
        const engine::Size size = bar->getContentSize();
        // Bars fill the margin along one axis and the whole visible area along the other: 100 wide
        // and full height for the wide window, 60 high and full width for 4:3.
        if (c.sideBars) {
            EXPECT_FLOAT_EQ(size.width, c.ox);
            EXPECT_FLOAT_EQ(size.height, h.stage().getVisibleSize().height);
        } else {
            EXPECT_FLOAT_EQ(size.height, c.oy);
            EXPECT_FLOAT_EQ(size.width, h.stage().getVisibleSize().width);
        }
    }
}

// The last argument names each case after its `name` field, so a failure reads as Wide or
// FourByThree instead of an index. Names must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Windows, SceneLayoutTest,
                         ::testing::Values(WindowCase{"Wide", {1000, 480}, 100, 0, true},
                                           WindowCase{"FourByThree", {800, 600}, 0, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- HUD -----------------------------------------------------------------------------------------

struct LifeCase {
    int percent;
    bool smallBlinks, bigBlinks;
    // Expected bar percentage. Full life is listed as a hair under 100, and the comparison allows
    // a difference of 0.0001.
    float shown;
};

class SceneLifeBarTest : public SceneGameTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(SceneLifeBarTest, LowLifeBlinksTheFittingHeal) {
    const LifeCase& c = GetParam();
    KORSceneGame* scene = startScene();
    KORPlayer* player = scene->getPlayer();
    // Life is an integer, so the multiplication must come first: with a life of 200, 200 * 45 /
    // 100 is 90, while 45 / 100 alone would be 0.
    player->setLeftLife(player->getLife() * c.percent / 100);
    scene->updateCurHealBar();
    EXPECT_NEAR(scene->getLifeBar()->getPercentage(), c.shown, 0.0001);
    // Blinking is read from the tagged action on the button, without stepping frames. At 45
    // percent tool 0 carries it, at 25 percent tool 1 instead, and at full life neither.
    EXPECT_EQ(scene->getToolButton(0)->getActionByTag(KORSceneGame::kHealBlinkTag) != nullptr, c.smallBlinks);
    EXPECT_EQ(scene->getToolButton(1)->getActionByTag(KORSceneGame::kHealBlinkTag) != nullptr, c.bigBlinks);
}

INSTANTIATE_TEST_SUITE_P(Life, SceneLifeBarTest,
                         ::testing::Values(LifeCase{45, true, false, 45}, LifeCase{25, false, true, 25},
                                           LifeCase{100, false, false, 99.99999f}));

TEST_F(SceneGameTest, GoldReachesTheProfileWhenTheCoinArrives) {
    ZDEncrypt::getInstance()->setGoldCount(100);
    KORSceneGame* scene = startScene();
    scene->updateGoldLabel({400, 200}, 25);
    // The amount is still on its way after 2.5 s, so profile and label both hold the old 100. The
    // next 0.2 s covers the arrival, and both change together.
    h.stepSeconds(2.5);
    EXPECT_EQ(ZDEncrypt::getInstance()->getGoldCount(), 100);
    EXPECT_EQ(scene->getGoldLabel()->getString(), "100");
    h.stepSeconds(0.2);
    EXPECT_EQ(ZDEncrypt::getInstance()->getGoldCount(), 125);
    EXPECT_EQ(scene->getGoldLabel()->getString(), "125");
    // The test kills nothing itself; the monster count drops by one along with the single gold
    // call, so the two are tied together.
    EXPECT_EQ(scene->getMonstersLeft(), KOREnemyManager::getInstance()->getChapterMonsterCnt() - 1);
}

TEST_F(SceneGameTest, CoinsStillFlyingWhenThePlayerLeavesAreKept) {
    ZDEncrypt::getInstance()->setGoldCount(100);
    KORSceneGame* scene = startScene();
    scene->updateGoldLabel({400, 200}, 25);
    scene->updateGoldLabel({500, 200}, 5);
    // Thirty frames are far fewer than the 2.5 s a coin is known to need, so both amounts are
    // still in flight when the pause opens. Leaving must then credit them at once: 100 + 25 + 5 =
    // 130.
    h.step(30);
    h.tap(h.centerOf(scene->getPauseButton()));
    auto* pause = h.findByTagAs<KORFgPause>(kor_layout::kPauseTag);
    ASSERT_TRUE(pause);
    h.tap(h.centerOf(pause->getBackItem()));
    h.step(2);
    EXPECT_EQ(h.stage().getRunningScene()->getName(), "equip");
    EXPECT_EQ(ZDEncrypt::getInstance()->getGoldCount(), 130);
}

// --- Pause -------------------------------------------------------------------------------------

TEST_F(SceneGameTest, PauseLetsGoOfTheFireButtonAndContinueResumes) {
    KORSceneGame* scene = startScene();
    KORPlayer* player = scene->getPlayer();
    // Finger 1 stays down on the fire button while finger 2 taps pause, so the attack has to be
    // ended by the pause itself and not by a release.
    h.touchDown(h.centerOf(scene->getWeaponButton()), 1);
    EXPECT_TRUE(player->getIsAttacking());
    h.tap(h.centerOf(scene->getPauseButton()), 2);
    auto* pause = h.findByTagAs<KORFgPause>(kor_layout::kPauseTag);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(h.logContains("******Pause******"));
    EXPECT_FALSE(player->getIsAttacking());
    EXPECT_TRUE(player->getIsPaused());
    EXPECT_FALSE(scene->isScheduled(KORSceneGame::kScheduleKey));
    EXPECT_FALSE(scene->getButtonMenu()->isEnabled());
    // The finger lifts while the menu is disabled, which leaves no held touch behind for the part
    // after continuing.
    h.touchUp(h.centerOf(scene->getWeaponButton()), 1);

    // The clock is compared across 30 frames with the pause up, then again after continuing, which
    // shows both that it stood still and that it runs on from there.
    const float elapsed = scene->getElapsed();
    h.step(30);
    EXPECT_FLOAT_EQ(scene->getElapsed(), elapsed);
    h.tap(h.centerOf(pause->getContinueItem()));
    EXPECT_FALSE(h.findByTag(kor_layout::kPauseTag));
    EXPECT_FALSE(player->getIsPaused());
    EXPECT_TRUE(scene->getButtonMenu()->isEnabled());
    h.step(2);
    EXPECT_GT(scene->getElapsed(), elapsed);
}

TEST_F(SceneGameTest, RestartBuildsTheFloorAgain) {
    KORSceneGame* scene = startScene();
    h.stepSeconds(3);
    // One monster is struck down first, so the restart has a loss to make good and the full count
    // afterwards means something.
    monsters().front()->sufferDamage(99999);
    const std::vector<KOREnemy*> before = monsters();
    // The restart drops these monsters from the scene. The extra reference keeps them alive so
    // that getParent() can still be asked below; the loop there gives each one back.
    for (KOREnemy* monster : before) monster->retain();
    h.tap(h.centerOf(scene->getPauseButton()));
    auto* pause = h.findByTagAs<KORFgPause>(kor_layout::kPauseTag);
    ASSERT_TRUE(pause);
    h.tap(h.centerOf(pause->getRestartItem()));
    EXPECT_FALSE(h.findByTag(kor_layout::kPauseTag));
    EXPECT_TRUE(scene->isScheduled(KORSceneGame::kScheduleKey));
    EXPECT_FLOAT_EQ(scene->getElapsed(), 0);
    const std::vector<KOREnemy*> after = monsters();
    EXPECT_EQ(static_cast<int>(after.size()), KOREnemyManager::getInstance()->getChapterMonsterCnt());
    EXPECT_EQ(scene->getMonstersLeft(), KOREnemyManager::getInstance()->getChapterMonsterCnt());
    for (KOREnemy* old : before) {
        EXPECT_FALSE(old->getParent());
        old->release();
    }
    for (KOREnemy* monster : after) EXPECT_EQ(monster->getParent(), scene->getActionLayer());
}

TEST_F(SceneGameTest, PauseDoesNothingOnceThePlayerIsDownOrTheFloorIsWon) {
    KORSceneGame* scene = startScene();
    killPlayer(scene);
    ASSERT_TRUE(h.findByName("reborn"));
    // activate() calls the button directly, so the result doesn't depend on whether a touch could
    // reach it beneath the revive offer.
    scene->getPauseButton()->activate();
    EXPECT_FALSE(h.findByTag(kor_layout::kPauseTag));

    KORSceneGame* won = startScene();
    killAllMonsters();
    ASSERT_TRUE(won->isDecided());
    won->getPauseButton()->activate();
    EXPECT_FALSE(h.findByTag(kor_layout::kPauseTag));
    // The log is searched after both halves, so a pause begun in either the lost or the won battle
    // would show here.
    EXPECT_FALSE(h.logContains("******Pause******"));
}

// --- Tools ---------------------------------------------------------------------------------------

TEST_F(SceneGameTest, AHealSpendsOneAndReportsIt) {
    // The stock is set before the scene is built, so the label's first text can be checked against
    // it.
    ZDEncrypt::getInstance()->setToolCountById(0, 2);
    KORSceneGame* scene = startScene();
    EXPECT_EQ(countOf(scene->getToolButton(0)), "2");
    KORPlayer* player = scene->getPlayer();
    player->setLeftLife(player->getLife() / 2);
    const int left = player->getLeftLife();
    h.tap(h.centerOf(scene->getToolButton(0)));
    // A heal adds 20 but stops at full life: with a life of 30, half is 15 and the result is 30,
    // not 35.
    EXPECT_EQ(player->getLeftLife(), std::min(left + 20, player->getLife()));
    EXPECT_EQ(ZDEncrypt::getInstance()->getToolCountById(0), 1);
    EXPECT_EQ(countOf(scene->getToolButton(0)), "1");
    EXPECT_EQ(events.back(), "tool0,1,1.000000");
}

TEST_F(SceneGameTest, AToolWithNoneLeftSpendsNothingAndTheBattleRunsOn) {
    ZDEncrypt::getInstance()->setToolCountById(3, 0);
    KORSceneGame* scene = startScene();
    h.tap(h.centerOf(scene->getToolButton(3)));
    // Checked before any further frame is stepped: the tap itself neither takes the count below
    // zero nor throws a bomb. The refill shows up after the steps that follow.
    EXPECT_EQ(ZDEncrypt::getInstance()->getToolCountById(3), 0);
    EXPECT_TRUE(bombsOf(scene).empty());
    // The bomb pack fills the stock as it opens and closes itself; the battle runs on.
    h.step(2);
    EXPECT_EQ(ZDEncrypt::getInstance()->getToolCountById(3), 5);
    EXPECT_TRUE(bombsOf(scene).empty());
    EXPECT_TRUE(scene->isScheduled(KORSceneGame::kScheduleKey));
    EXPECT_FALSE(scene->getPlayer()->getIsPaused());
}

TEST_F(SceneGameTest, ToolsDoNothingOnceThePlayerIsDownOrTheFloorIsWon) {
    for (int id = 0; id < 4; ++id) ZDEncrypt::getInstance()->setToolCountById(id, 3);
    KORSceneGame* scene = startScene();
    killPlayer(scene);
    for (int id = 0; id < 4; ++id) scene->getToolButton(id)->activate();
    KORSceneGame* won = startScene();
    killAllMonsters();
    ASSERT_TRUE(won->isDecided());
    for (int id = 0; id < 4; ++id) won->getToolButton(id)->activate();
    // The stocks are compared once, after both battles, so a tool spent in either leaves a count
    // other than 3. The streamed id tells which tool it was.
    for (int id = 0; id < 4; ++id) EXPECT_EQ(ZDEncrypt::getInstance()->getToolCountById(id), 3) << id;
    EXPECT_TRUE(bombsOf(won).empty());
}

TEST_F(SceneGameTest, FreezeHoldsOnlyMonstersInsideThePlayArea) {
    ZDEncrypt::getInstance()->setToolCountById(2, 1);
    KORSceneGame* scene = startScene();
    const std::vector<KOREnemy*> list = monsters();
    ASSERT_GE(list.size(), 2u);
    const float right = static_cast<float>(playOx()) + 800;
    // The right border itself counts as inside: the monster at offset 800 is frozen, the one at
    // 801 is not.
    list[0]->setPosition(right, list[0]->getPosition().y);
    list[1]->setPosition(right + 1, list[1]->getPosition().y);
    // A hold of its own makes the check stricter: the freeze must neither lengthen nor clear the
    // time of a monster outside.
    list[1]->setHoldTime(0.5f);
    h.tap(h.centerOf(scene->getToolButton(2)));
    EXPECT_FLOAT_EQ(list[0]->getHoldTime(), 3.0f);
    EXPECT_FLOAT_EQ(list[1]->getHoldTime(), 0.5f);
}

TEST_F(SceneGameTest, TheBombCarpetLandsLeftToRightAcrossTheFloor) {
    ZDEncrypt::getInstance()->setToolCountById(3, 1);
    KORSceneGame* scene = startScene();
    scene->addFingerAtBomb();
    ASSERT_TRUE(scene->getToolButton(3)->getChildByTag(KORSceneGame::kFingerTag));
    h.tap(h.centerOf(scene->getToolButton(3)));
    EXPECT_FALSE(scene->getToolButton(3)->getChildByTag(KORSceneGame::kFingerTag));
    const std::vector<KORBomb*> bombs = bombsOf(scene);
    ASSERT_EQ(bombs.size(), 5u);
    const float ox = static_cast<float>(playOx()), oy = static_cast<float>(playOy());
    // Offsets from the play area's left edge, equal to the whole part of 2/6 to 6/6 of 800: 800 *
    // 2 / 6 gives 266, 800 * 5 / 6 gives 666.
    const float targets[] = {266, 400, 533, 666, 800};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(bombs[i]->getTarget().x, ox + targets[i]);
        EXPECT_FLOAT_EQ(bombs[i]->getTarget().y, oy + 120);
        EXPECT_EQ(bombs[i]->getLocalZOrder(), 990);
    }
    // Flights of 1, 1.2 ... 1.8 s, from the next frame on: one lands every 0.2 s.
    h.step(62);
    // Twelve frames make 0.2 s, so 62 frames lie past the first landing at 60 and short of the
    // second at 72. The later checks fall at 74, before the third at 84, and at 110, after the
    // last at 108.
    EXPECT_TRUE(bombs[0]->hasExploded());
    EXPECT_FALSE(bombs[1]->hasExploded());
    h.step(12);
    EXPECT_TRUE(bombs[1]->hasExploded());
    EXPECT_FALSE(bombs[2]->hasExploded());
    h.step(36);
    EXPECT_TRUE(bombs[4]->hasExploded());
}

TEST_F(SceneGameTest, ABombKillsWithin150Units) {
    KORSceneGame* scene = startScene();
    const std::vector<KOREnemy*> list = monsters();
    ASSERT_GE(list.size(), 3u);
    const float x = static_cast<float>(playOx()) + 400;
    // The bomb goes off at height 120 and the monsters stand at 200, so this one is 170 away in a
    // straight line yet must die: the reach of 150 is measured along x. One unit more, on the
    // other side, survives.
    list[0]->setPosition(x + 150, 200);
    list[1]->setPosition(x - 151, 200);
    list[2]->setPosition(x, 200);
    scene->useBomb({x, 120});
    // No frame is stepped after useBomb(), so the damage has to be dealt within the call. A life
    // below 1 counts as dead.
    EXPECT_LT(list[0]->getLeftLifeValue(), 1);
    EXPECT_GE(list[1]->getLeftLifeValue(), 1);
    EXPECT_LT(list[2]->getLeftLifeValue(), 1);
}

}  // namespace
