/*
 * Launches the application as a player would and follows it from loading through the title to the
 * hub or the first battle. A saved profile has to be in place before the launch, and the running
 * scene's type tells how far the flow has come. Waits are counted in frames, with 400 as the
 * limit.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "battle/KORSceneGame.h"
#include "engine/platform/WallClock.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"
#include "flow/KORGameFlow.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "profile/ZDEncrypt.h"
#include "shell/AppDelegate.h"

namespace {

// The whole road from the launch: loading, title, then the hub or the first floor.
class GameFlowTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the stage is still reachable through the
    // harness's lifetime; pending loads are cancelled before the stage is reset.
    ~GameFlowTest() override {
        engine::TextureStore::shared().cancelPendingLoads();
        engine::Stage::instance().reset();
        resetGameState();
        engine::TextLabel::closeFonts();
    }
    template <typename Scene>
    Scene* runningAs() const {
        return dynamic_cast<Scene*>(h.stage().getRunningScene());
    }
    void launchToTitle() {
        installGameFlow();
        ASSERT_TRUE(m_app.applicationDidFinishLaunching());
        // Waiting for the loader thread keeps disk speed out of the frame count below.
        engine::TextureStore::shared().waitForWorker();
        ASSERT_TRUE(h.stepUntil([&] { return runningAs<KORSceneMain>() != nullptr; }, 400));
        h.step(5);
    }
    ZDEncrypt* profile() const { return ZDEncrypt::getInstance(); }

    qmtest::Harness h;
    AppDelegate m_app;
};

TEST_F(GameFlowTest, AReturningPlayerSettlesStaminaInTheHubAndPaysFiveForTheFloor) {
    ZDEncrypt* saved = ZDEncrypt::getInstance();
    saved->initConfig();
    saved->setIsFirstTime(false);
    saved->setIsFirstEnterEquip(false);
    saved->setManualCount(25);
    saved->setLastManualCnt(120);
    saved->setLastManualTime(static_cast<uint32_t>(engine::WallClock::now() - 1000));
    // Dropping the singleton makes the launch build the profile again from what was saved.
    ZDEncrypt::destroyInstance();

    launchToTitle();
    h.tap({400, 240});
    ASSERT_TRUE(h.stepUntil([&] { return runningAs<KORSceneEquip>() != nullptr; }, 400));
    KORSceneEquip* hub = runningAs<KORSceneEquip>();
    // Of the 1000 seconds, 120 end the running countdown for one point and the other 880 hold two
    // full countdowns of 300: 25 + 1 + 2 = 28.
    EXPECT_EQ(profile()->getManualCount(), 28);
    EXPECT_EQ(hub->getManualLabel()->getString(), "28/30");
    h.tap(qmtest::Harness::centerOf(hub->getButton(KORSceneEquip::kPlayTag)));
    h.step();
    EXPECT_NE(runningAs<KORSceneGame>(), nullptr);
    EXPECT_EQ(profile()->getManualCount(), 23);
}

TEST_F(GameFlowTest, AFreshPlayerGoesFromTheTitleIntoTheFirstFloorForFree) {
    launchToTitle();
    // Read at the title, before the tap, so the comparison needs no fixed starting amount.
    const int stamina = profile()->getManualCount();
    h.tap({400, 240});
    ASSERT_TRUE(h.stepUntil([&] { return runningAs<KORSceneGame>() != nullptr; }, 400));
    EXPECT_EQ(profile()->getManualCount(), stamina);
    EXPECT_EQ(profile()->getCurChapterLvl(), 0);
}

}  // namespace
