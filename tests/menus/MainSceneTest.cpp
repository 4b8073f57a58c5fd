/*
 * Tests the title scene: what a start tap sets going, what the back key opens in different states
 * of the profile, and how two bars cover the window outside the 800 by 480 frame. The start tests
 * step frames until the wanted scene is the running one, because a transition may run in between.
 * The back-key tests follow the one child with the overlay tag, which is first the gift and then
 * the exit question. The bar tests run once per window size, which has to be known before the
 * harness is built.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "battle/KORSceneGame.h"
#include "common/KORLayout.h"
#include "engine/core/InputListeners.h"
#include "engine/core/SlideInFromBottomTransition.h"
#include "engine/core/Stage.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORFgGiftBuy.h"
#include "menus/KORGiftManager.h"
#include "menus/KORSceneMain.h"
#include "overlays/KORFgExit.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDMenuItemImage.h"

namespace {

class MainSceneTest : public menutest::MenuSceneTest {
protected:
    // Passes the options on to the fixture that builds the harness, so a subclass can choose the
    // window; plain tests use the defaults.
    explicit MainSceneTest(qmtest::HarnessOptions options = {}) : MenuSceneTest(options) {}
    KORSceneMain* open() {
        KORSceneMain* scene = KORSceneMain::create(true);
        h.runScene(scene);
        return scene;
    }
    std::string click() const { return ZDAudio::getSndPath(5, "ogg"); }
};

TEST_F(MainSceneTest, TwoQuickTapsStartOnceAndBothClick) {
    // Without this the start would lead into the battle instead of the hub.
    menutest::makeReturningPlayer(profile());
    KORSceneMain* scene = open();
    // Taken before the first tap, since the checks below compare the distance moved and not the
    // final place.
    const float door1 = scene->getDoor1()->getPosition().x;
    const float door2 = scene->getDoor2()->getPosition().x;
    const float width = scene->getDoor1()->getContentSize().width;
    h.tap({100, 100});
    h.step();
    // The second tap lands elsewhere one frame later. It may click, but must not move the doors
    // further or play their sound again.
    h.tap({700, 300});
    EXPECT_EQ(effectCount(click()), 2u);
    EXPECT_TRUE(scene->isStarted());
    h.stepSeconds(1.05);
    // The doors meet: each moved 0.85 door widths towards the other.
    EXPECT_NEAR(scene->getDoor1()->getPosition().x - door1, 0.85f * width, 0.5f);
    EXPECT_NEAR(door2 - scene->getDoor2()->getPosition().x, 0.85f * width, 0.5f);
    EXPECT_EQ(effectCount(ZDAudio::getSndPath(39, "ogg")), 1u);
    // The doors have met, yet no scene change is asked for at this point; the transition is
    // checked 2 s later.
    EXPECT_EQ(h.stage().getPendingScene(), nullptr);
    h.stepSeconds(2.0);
    // The transition is itself the running scene until it hands over to the hub.
    EXPECT_NE(dynamic_cast<engine::SlideInFromBottomTransition*>(h.stage().getRunningScene()), nullptr);
    EXPECT_TRUE(h.stepUntil([&] { return dynamic_cast<KORSceneEquip*>(h.stage().getRunningScene()); }, 60));
}

TEST_F(MainSceneTest, TheFirstStartGoesStraightIntoTheBattleForFree) {
    ASSERT_TRUE(profile()->getIsFirstEnterEquip());
    // Kept to show that the first battle costs no stamina.
    const int stamina = profile()->getManualCount();
    open();
    h.tap({400, 240});
    ASSERT_TRUE(h.stepUntil([&] { return dynamic_cast<KORSceneGame*>(h.stage().getRunningScene()); }, 200));
    // The start itself clears the flag, which is why the second start below ends in the hub.
    EXPECT_FALSE(profile()->getIsFirstEnterEquip());
    EXPECT_EQ(profile()->getManualCount(), stamina);
    // The next start goes to the hub.
    open();
    h.tap({400, 240});
    EXPECT_TRUE(h.stepUntil([&] { return dynamic_cast<KORSceneEquip*>(h.stage().getRunningScene()); }, 300));
}

TEST_F(MainSceneTest, BackKeyIsIgnoredDuringTheFirstRun) {
    // A new profile is what this test depends on, so it is checked before the key is pressed.
    ASSERT_TRUE(profile()->getIsFirstTime());
    KORSceneMain* scene = open();
    h.pressKey(engine::Key::Back);
    EXPECT_EQ(scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
}

TEST_F(MainSceneTest, BackKeyAsksToLeaveAndNeverTwice) {
    menutest::makeReturningPlayer(profile());
    KORSceneMain* scene = open();
    h.pressKey(engine::Key::Menu);
    EXPECT_EQ(scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
    // First press of the day: the exit gift; closing it asks the question.
    h.pressKey(engine::Key::Back);
    auto* gift = dynamic_cast<KORFgGiftBuy*>(scene->getChildByTag(kor_layout::kOverlayTag));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getPackId(), KORGiftManager::kExitPack);
    // Closed by a direct call, so there is no wait for the window to grow; the question must be up
    // without another frame.
    gift->closeGift();
    auto* exit = dynamic_cast<KORFgExit*>(scene->getChildByTag(kor_layout::kOverlayTag));
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(profile()->getIsNewExitDay());
    h.pressKey(engine::Key::Back);
    // The same question is still the topmost child, so the second press has put nothing over it.
    EXPECT_EQ(scene->getChildren().back(), exit);
    tapNode(exit->getCancelItem());
    EXPECT_EQ(scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
    h.pressKey(engine::Key::Back);
    EXPECT_NE(dynamic_cast<KORFgExit*>(scene->getChildByTag(kor_layout::kOverlayTag)), nullptr);
}

void expectRect(const engine::Rect& got, const engine::Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 0.01f);
    EXPECT_NEAR(got.minY(), want.minY(), 0.01f);
    EXPECT_NEAR(got.size.width, want.size.width, 0.01f);
    EXPECT_NEAR(got.size.height, want.size.height, 0.01f);
}

// sideBars tells which pair is expected: left and right when true, bottom and top when false.
struct BarsCase {
    float width, height;
    bool sideBars;
};

class LetterboxTest : public MainSceneTest, public ::testing::WithParamInterface<BarsCase> {
protected:
    LetterboxTest() : MainSceneTest(options()) {}
    // Runs before the fixture's bases exist, as its result is their constructor argument. That
    // works because it is static and so is GetParam().
    static qmtest::HarnessOptions options() {
        qmtest::HarnessOptions o;
        o.windowSize = {GetParam().width, GetParam().height};
        return o;
    }
};

TEST_P(LetterboxTest, BarsHideWhatLiesOutsideTheDesignFrame) {
    KORSceneMain* scene = open();
    const engine::Size visible = h.stage().getVisibleSize();
    const auto& bars = scene->getFgLayer()->getChildren();
    // ASSERT, because both elements are indexed below.
    ASSERT_EQ(bars.size(), 2u);
    const engine::Rect first = bars[0]->getBoundingBox();
    const engine::Rect second = bars[1]->getBoundingBox();
    if (GetParam().sideBars) {
        // The spare width is split evenly: a visible width of 900 leaves 50 a side, with bars at 0
        // to 50 and 850 to 900. A visible height of 600 would likewise give bars of 60.
        const float ox = (visible.width - 800) / 2;
        expectRect(first, {0, 0, ox, visible.height});
        expectRect(second, {ox + 800, 0, ox, visible.height});
    } else {
        const float oy = (visible.height - 480) / 2;
        expectRect(first, {0, 0, visible.width, oy});
        expectRect(second, {0, oy + 480, visible.width, oy});
    }
    EXPECT_EQ(dynamic_cast<engine::ColorLayer*>(bars[0])->getColor(), (engine::Rgb{77, 97, 111}));
}

// The frame's ratio is 800:480, about 1.67. The first two windows are wider (1.78 and 1.88) and
// get side bars; 1024 by 768 is 1.33 and gets them below and above.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(BarsCase{1280, 720, true}, BarsCase{900, 480, true},
                                           BarsCase{1024, 768, false}));

}  // namespace
