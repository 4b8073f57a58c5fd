/*
 * Tests what menu scenes share through KORSceneBase, above all the stamina that returns by one
 * point per 300 seconds up to 30. The arithmetic is checked on KORTimerTTF::settle() alone; the
 * fixture then stores a count, a countdown and a time in the profile, runs a scene and compares
 * labels, profile and countdown. The countdown is read through static members, so it can be
 * checked without a scene at hand. Time passes in two ways here: stepped frames run the countdown,
 * while advancing the clock stands for time away.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "common/KORFgShop.h"
#include "common/KORLayout.h"
#include "common/KORSceneBase.h"
#include "common/KORTimerTTF.h"
#include "engine/core/Scene.h"
#include "engine/platform/WallClock.h"
#include "engine/render/TextLabel.h"
#include "flow/KORGameFlow.h"
#include "profile/ZDEncrypt.h"
#include "shell/AppDelegate.h"
#include "shell/ZDAudio.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Adds nothing to the base class, so whatever the tests see comes from KORSceneBase.
class PlainMenuScene : public KORSceneBase {
public:
    static PlainMenuScene* create() { return engine::makeAutoreleased<PlainMenuScene>(); }
};

// All times are in seconds. A negative `away` puts the stored time later than now, as after a
// clock set back.
struct SettleCase {
    int count, storedLeft;
    int64_t away;  // now - stored time
    int expectedCount, expectedLeft;
};

TEST(StaminaSettlement, GrantsWholeIntervalsAndTakesTheRestOffTheCountdown) {
    // Whole intervals of 300 become points and the rest comes off the countdown, even at the cap:
    // 5000 s is 16 intervals and a rest of 200, so a stored 200 ends at 0 while the count stays
    // 30. From 10, 30000 s would add 100 points and is cut to 30.
    const SettleCase cases[] = {
        {25, 120, 1000, 28, 20},   // three points, 100 s off the stored 120
        {25, 50, 100, 25, 0},      // the rest passes the countdown: it stops at 0
        {25, 120, 0, 25, 120},     // no time away
        {28, 300, 600, 30, 300},   // two points reach the cap
        {10, 300, 30000, 30, 300}, // a long time away stops at the cap
        {42, 300, 0, 30, 300},     // above the cap after a purchase: cut back
        {30, 200, 5000, 30, 0},
        // A clock that reads earlier than the stored time: no time away at all.
        {25, 120, -1000, 25, 120},
        {25, 120, -1, 25, 120},
        // A stored countdown outside 0..300 is read as the nearest end of it.
        {25, 9000, 0, 25, 300},
        {25, -40, 0, 25, 0},
    };
    // A fixed time keeps the table independent of the clock; only the difference to the stored
    // time varies.
    const int64_t now = 1767268800;
    for (const SettleCase& c : cases) {
        KORTimerTTF::Settlement s = KORTimerTTF::settle(c.count, c.storedLeft, now, now - c.away);
        EXPECT_EQ(s.count, c.expectedCount) << c.count << " " << c.storedLeft << " " << c.away;
        EXPECT_EQ(s.leftTime, c.expectedLeft) << c.count << " " << c.storedLeft << " " << c.away;
    }
}

class SceneBaseTest : public menutest::MenuSceneTest {
protected:
    // The profile has to be filled before the scene runs, because entering settles from these
    // values.
    PlainMenuScene* enter(int count, int storedLeft, int64_t away) {
        // Static, so a value left by an earlier scene or test would otherwise carry over and shift
        // the second at which the countdown ticks.
        KORTimerTTF::m_fTime = 0;
        profile()->setManualCount(count);
        profile()->setLastManualCnt(storedLeft);
        profile()->setLastManualTime(static_cast<uint32_t>(engine::WallClock::now() - away));
        PlainMenuScene* scene = PlainMenuScene::create();
        h.runScene(scene);
        return scene;
    }
    std::string countdown(PlainMenuScene* scene) { return scene->getTimer()->getLabel()->getString(); }
};

TEST_F(SceneBaseTest, EntrySettlesTheTimeAway) {
    PlainMenuScene* scene = enter(25, 120, 1000);
    EXPECT_EQ(profile()->getManualCount(), 28);
    EXPECT_EQ(scene->getManualLabel()->getString(), "28/30");
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 20);
    EXPECT_EQ(countdown(scene), "00:00:20");
    EXPECT_TRUE(scene->getTimer()->isVisible());
}

TEST_F(SceneBaseTest, RestPastTheCountdownGrantsAPointAtOnceAndStartsAFullOne) {
    PlainMenuScene* scene = enter(25, 50, 100);
    // Settling alone gives 25 points and a countdown of 0; the entry turns that 0 into a point at
    // once and starts again at 300.
    EXPECT_EQ(profile()->getManualCount(), 26);
    EXPECT_EQ(scene->getManualLabel()->getString(), "26/30");
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 300);
    EXPECT_EQ(profile()->getLastManualCnt(), 300);
    EXPECT_EQ(countdown(scene), "00:05:00");
}

TEST_F(SceneBaseTest, FullStaminaHidesTheCountdownAndRunsNoUpdate) {
    PlainMenuScene* scene = enter(30, 200, 0);
    EXPECT_FALSE(scene->getTimer()->isVisible());
    EXPECT_EQ(scene->getManualLabel()->getString(), "30/30");
    h.stepSeconds(3);
    // Three seconds of frames leave the stored 200 as it was, which shows that nothing counts down
    // at the cap.
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 200);
}

TEST_F(SceneBaseTest, StaminaAboveTheCapIsShownUntilTheNextEntryCutsIt) {
    PlainMenuScene* scene = enter(42, 300, 0);
    EXPECT_EQ(profile()->getManualCount(), 30);
    // Raised after the entry, as a purchase would do. Refreshing the labels shows 42 and doesn't
    // cut it; only the next scene's entry does.
    profile()->setManualCount(42);
    scene->updateAllValue();
    EXPECT_EQ(scene->getManualLabel()->getString(), "42/30");
    h.runScene(PlainMenuScene::create());
    EXPECT_EQ(profile()->getManualCount(), 30);
}

TEST_F(SceneBaseTest, CountdownShowsZeroForASecondThenGrantsAndHidesAtTheCap) {
    PlainMenuScene* scene = enter(29, 1, 0);
    EXPECT_EQ(countdown(scene), "00:00:01");
    // One second is 60 frames; the limit of 70 leaves some slack.
    ASSERT_TRUE(h.stepUntil([&] { return KORTimerTTF::getLeftTime() == 0; }, 70));
    EXPECT_EQ(countdown(scene), "00:00:00");
    const uint64_t zeroAt = h.framesStepped();
    ASSERT_TRUE(h.stepUntil([&] { return profile()->getManualCount() == 30; }, 70));
    // The grant comes a full second after zero is reached, give or take a frame, so the player
    // gets to see 00:00:00.
    EXPECT_NEAR(static_cast<double>(h.framesStepped() - zeroAt), 60, 1);
    EXPECT_EQ(scene->getManualLabel()->getString(), "30/30");
    // The countdown is hidden by the frame after the grant, so one more step is needed before
    // looking.
    h.step();
    EXPECT_FALSE(scene->getTimer()->isVisible());
    EXPECT_EQ(profile()->getLastManualCnt(), 300);
    h.stepSeconds(2);
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 300);
}

TEST_F(SceneBaseTest, AGrantBelowTheCapStartsTheNextCountdownAtOnce) {
    PlainMenuScene* scene = enter(20, 1, 0);
    // The last second and the second at zero take about 120 frames, well within 200.
    ASSERT_TRUE(h.stepUntil([&] { return profile()->getManualCount() == 21; }, 200));
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 300);
    EXPECT_TRUE(scene->getTimer()->isVisible());
    // The half second keeps the check away from a tick: two whole seconds are gone, 300 - 2 = 298.
    h.stepSeconds(2.5);
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 298);
}

TEST_F(SceneBaseTest, LeavingStoresTheCountdownAndTheTime) {
    enter(20, 100, 0);
    h.stepSeconds(10.5);
    const int left = KORTimerTTF::getLeftTime();
    EXPECT_EQ(left, 90);
    // Only the clock moves, not the frames: the countdown must stay at 90 while the stored time
    // takes the later clock.
    h.advanceClock(777);
    h.runScene(engine::Scene::create());
    EXPECT_EQ(profile()->getLastManualCnt(), left);
    EXPECT_EQ(profile()->getLastManualTime(), static_cast<uint32_t>(engine::WallClock::now()));
}

TEST_F(SceneBaseTest, AClockSetBackKeepsCountAndCountdown) {
    // The stored time lies 5000 s ahead, which counts as no time away: still 25 points and 120 s,
    // shown as two minutes.
    PlainMenuScene* scene = enter(25, 120, -5000);
    EXPECT_EQ(profile()->getManualCount(), 25);
    EXPECT_EQ(countdown(scene), "00:02:00");
}

TEST_F(SceneBaseTest, TimeInTheBackgroundIsSettledOnReturn) {
    // Comes before the app is sent to the background, so that the game's handling of leaving and
    // returning is in place.
    installGameFlow();
    PlainMenuScene* scene = enter(25, 120, 0);
    AppDelegate app;
    app.applicationDidEnterBackground();
    // The same 1000 s as in the entry test, with the same result: three points and 20 s left, but
    // in a scene that stays open.
    h.advanceClock(1000);
    app.applicationWillEnterForeground();
    EXPECT_EQ(profile()->getManualCount(), 28);
    EXPECT_EQ(scene->getManualLabel()->getString(), "28/30");
    EXPECT_EQ(KORTimerTTF::getLeftTime(), 20);
    // The hooks are static and would outlast this test.
    AppDelegate::setBackgroundHooks(nullptr, nullptr);
}

TEST_F(SceneBaseTest, LabelsFollowTheProfile) {
    profile()->setGoldCount(1234);
    profile()->setDiamondCount(56);
    profile()->setCurChapterLvl(0);
    profile()->setCurCharacter(2);
    PlainMenuScene* scene = enter(12, 300, 0);
    EXPECT_EQ(scene->getGoldLabel()->getString(), "1234");
    EXPECT_EQ(scene->getDiamondLabel()->getString(), "56");
    EXPECT_EQ(scene->getManualLabel()->getString(), "12/30");
    // The stored chapter counts from 0 and the label from 1, so 0 reads "1 F" and 2 reads "3 F".
    EXPECT_EQ(scene->getLevelLabel()->getString(), "1 F");
    EXPECT_EQ(scene->getNameLabel()->getString(), "Bruno");
    profile()->setCurChapterLvl(2);
    profile()->setIsEndlessManual(true);
    // Needed because the profile was changed after the entry; the endless flag then replaces the
    // count altogether.
    scene->updateAllValue();
    EXPECT_EQ(scene->getLevelLabel()->getString(), "3 F");
    EXPECT_EQ(scene->getManualLabel()->getString(), "Endless");
}

TEST_F(SceneBaseTest, PlusButtonsOpenTheShopOnTheirTab) {
    PlainMenuScene* scene = enter(30, 300, 0);
    const std::pair<ZDMenuItemImage*, int> buttons[] = {
        {scene->getDiamondItem(), 0}, {scene->getGoldItem(), 1}, {scene->getManualItem(), 3}};
    for (auto [button, tab] : buttons) {
        tapNode(button);
        auto* shop = dynamic_cast<KORFgShop*>(scene->getChildByTag(kor_layout::kOverlayTag));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getSelectedTab(), tab);
        EXPECT_EQ(shop->getTabLabel(tab)->getColor(), (engine::Rgb{255, 255, 255}));
        // Removed so that the next round's search by tag finds the new shop and not this one.
        shop->removeFromParent();
    }
    // One sound for each of the three buttons.
    EXPECT_EQ(effectCount(ZDAudio::getSndPath(4, "ogg")), 3u);
}

}  // namespace
