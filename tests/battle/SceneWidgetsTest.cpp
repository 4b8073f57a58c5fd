// The battle's buttons and the labelled comparison bar, and the way into a battle.
#include "SceneGameFixture.h"
#include "battle/KORShield.h"
#include "battle/KORShieldButton.h"
#include "battle/KORWeaponButton.h"
#include "common/KORProgressBar.h"
#include "engine/core/Scene.h"
#include "engine/render/ProgressMeter.h"
#include "profile/ZDEncrypt.h"

namespace {

TEST_F(SceneGameTest, TheShieldButtonRaisesTheShieldAndIgnoresTapsWhileItRecharges) {
    KORSceneGame* scene = startScene();
    KORShieldButton* button = scene->getShieldButton();
    // With a cooldown of zero the checks for a recharging button below would have nothing to
    // observe.
    ASSERT_GT(button->getCooldown(), 0);
    EXPECT_FALSE(scene->getShield()->isVisible());
    h.tap(h.centerOf(button));
    EXPECT_TRUE(scene->getShield()->isVisible());
    EXPECT_TRUE(button->isCooling());
    EXPECT_FALSE(button->isEnabled());
    // Hiding the shield by hand makes a second raise visible: if the direct activation or the tap
    // got through, the shield would show again.
    scene->getShield()->setVisible(false);
    button->activate();
    h.tap(h.centerOf(button));
    EXPECT_FALSE(scene->getShield()->isVisible());

    // The extra 0.1 s carries the wait past the end of the recharge, so the check doesn't hang on
    // the exact last frame.
    h.stepSeconds(button->getCooldown() + 0.1);
    EXPECT_FALSE(button->isCooling());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FLOAT_EQ(scene->getShieldBar()->getPercentage(), 100);
    h.tap(h.centerOf(button));
    EXPECT_TRUE(scene->getShield()->isVisible());
}

TEST_F(SceneGameTest, TheFireButtonWithoutAPlayerOnlyChangesItsPicture) {
    KORWeaponButton* button = KORWeaponButton::create(nullptr);
    ASSERT_TRUE(button);
    button->selected();
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    button->unselected();
    // Without a player there is nobody to start or stop attacking, so press, release and
    // activation must all get by on the null pointer.
    button->activate();
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
}

TEST_F(SceneGameTest, TheComparisonBarClampsAndMovesInOneSecond) {
    KORProgressBar* bar =
        KORProgressBar::create("Attack", 0.25f, {300, 40}, "xuetiao2-youxijiemian.png", "xuetiao1-youxijiemian.png", 0.2f);
    ASSERT_TRUE(bar);
    auto* scene = engine::Scene::create();
    scene->addChild(bar);
    h.runScene(scene);
    EXPECT_FLOAT_EQ(bar->getBoardBar()->getPercentage(), 100);
    h.stepSeconds(1.0);
    EXPECT_NEAR(bar->getPersent(), 0.25f, 1e-5);
    // The value is a fraction, so 1.5 is out of range. Halfway through the second it lies between
    // the old 0.25 and the limit; at the end the fill stops just short of 100 percent.
    bar->setPersent(1.5f);
    h.stepSeconds(0.5);
    EXPECT_GT(bar->getPersent(), 0.25f);
    EXPECT_LT(bar->getPersent(), 0.999f);
    h.stepSeconds(0.5);
    EXPECT_NEAR(bar->getFillBar()->getPercentage(), 99.9999f, 1e-3);
    // The board bar takes its value at once, with no frame stepped: 2 is cut to 100 percent and
    // 0.4 becomes 40.
    bar->setBoardPersent(2);
    EXPECT_FLOAT_EQ(bar->getBoardBar()->getPercentage(), 100);
    bar->setBoardPersent(0.4f);
    EXPECT_FLOAT_EQ(bar->getBoardBar()->getPercentage(), 40);
}

}  // namespace
