// The overlays opened over the battle: the revive countdown, the pause panel and the help.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORSceneGame.h"
#include "battle/KORWeapon.h"
#include "common/KORLayout.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/GlyphLabel.h"
#include "engine/ui/Slider.h"
#include "battle/KORWeaponButton.h"
#include "overlays/KORFgHelp.h"
#include "overlays/KORFgPause.h"
#include "overlays/KORFgReborn.h"
#include "profile/ZDEncrypt.h"
#include "shell/UMengStatist.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Member order matters here. The harness is built before the constructor body runs and before
// timerSound, whose initialiser plays through it. It is also destroyed before the events list,
// which the host handler writes to.
class BattleOverlayTest : public ::testing::Test {
protected:
    // The profile store is dropped and made again so nothing a previous test set leaks in. The
    // first-run flag is cleared because otherwise the help would open over the battle and swallow
    // taps.
    BattleOverlayTest() {
        ZDEncrypt::destroyInstance();
        ZDEncrypt::getInstance()->initConfig();
        ZDEncrypt::getInstance()->setIsFirstTime(false);
        ZDDictionary::getInstance();
        for (const char* list : {"pic0.plist", "pic2.plist", "pic3.plist"})
            engine::FrameCatalog::shared().addFramesFromList(list);
        // The handler captures this fixture, so the destructor has to clear it before the object
        // goes.
        UMengStatist::setHostHandler([this](int, const std::string& text) { events.push_back(text); });
    }
    // An empty scene takes the battle's place first, while the managers, the profile and the event
    // handler still exist for whatever the leaving scene calls. Only then are the singletons
    // destroyed.
    ~BattleOverlayTest() override {
        h.runScene(engine::Scene::create());
        UMengStatist::setHostHandler(nullptr);
        KOREnemyManager::destoryInstance();
        KORBulletManager::destoryInstance();
        ZDFlashManager::destoryInstance();
        ZDEncrypt::destroyInstance();
    }

    KORSceneGame* startScene() {
        KORSceneGame* scene = KORSceneGame::create();
        if (scene) h.runScene(scene);
        return scene;
    }
    // The revive offer, opened the way the fallen player opens it.
    KORFgReborn* openReborn(KORSceneGame* scene) {
        // The result is null when no node of that name and type is on the stage, so a caller
        // should check it before use.
        scene->addFgRebornLayer();
        return h.findByNameAs<KORFgReborn>("reborn");
    }
    std::string shown(KORFgReborn* reborn) { return reborn->getCountLabel()->getString(); }
    // The count covers every effect recorded so far, including the one the timerSound initialiser
    // played. It therefore does not start at zero, and tests take a baseline and compare
    // differences.
    size_t timerSounds() {
        const std::vector<std::string> played = h.audio().playedEffects();
        return static_cast<size_t>(std::count(played.begin(), played.end(), timerSound));
    }
    // This matches only a failure on level 0, where the fresh profile starts. A test that sets
    // another level gets a different suffix, such as ch4, and would need its own string.
    bool failed() const { return std::find(events.begin(), events.end(), "F,ch0") != events.end(); }
    // A point on the dimmed area, outside the panel.
    engine::Vec2 outside() const { return {5, 5}; }

    std::vector<std::string> events;
    qmtest::Harness h;
    // Plays the timer effect once and keeps the path the audio recorded, so the tests need no
    // hard-coded file name.
    std::string timerSound = [this] {
        ZDAudio::playEffectTimer();
        return h.audio().playedEffects().back();
    }();
};

TEST_F(BattleOverlayTest, ReviveCountsDownFromFiveAndLosesTheFloorAfterSixSeconds) {
    KORSceneGame* scene = startScene();
    KORFgReborn* reborn = openReborn(scene);
    ASSERT_TRUE(reborn);
    EXPECT_EQ(reborn->getLocalZOrder(), kor_layout::kOverlayTag);
    EXPECT_EQ(shown(reborn), "5");
    const size_t sounds = timerSounds();
    // Five seconds take the label from 5 to 0, with one sound each. Showing 0 is not yet the loss;
    // that needs the sixth second below.
    for (const char* number : {"4", "3", "2", "1", "0"}) {
        h.stepSeconds(1.0);
        EXPECT_EQ(shown(reborn), number);
    }
    EXPECT_EQ(timerSounds(), sounds + 5);
    EXPECT_FALSE(failed());
    // The overlay leaves its parent on the last tick. The extra reference keeps it alive so
    // getParent() can still be read; the release at the end balances it, and EXPECT checks do not
    // return early, so it is reached.
    reborn->retain();
    h.stepSeconds(1.0);
    EXPECT_TRUE(failed());
    EXPECT_EQ(timerSounds(), sounds + 6);
    EXPECT_FALSE(reborn->getParent());
    reborn->release();
}

TEST_F(BattleOverlayTest, AnOutsideTapHurriesTheCountdownByOneStep) {
    KORSceneGame* scene = startScene();
    KORFgReborn* reborn = openReborn(scene);
    h.stepSeconds(2.0);
    ASSERT_EQ(shown(reborn), "3");
    const size_t sounds = timerSounds();
    h.tap(outside());
    EXPECT_EQ(shown(reborn), "2");
    EXPECT_EQ(timerSounds(), sounds + 1);
    // A second timer sound follows within 0.2 seconds although the number stays at 2, so sounds
    // and label changes do not pair up one to one after a tap.
    h.stepSeconds(0.2);
    EXPECT_EQ(shown(reborn), "2");
    EXPECT_EQ(timerSounds(), sounds + 2);
    h.stepSeconds(1.0);
    EXPECT_EQ(shown(reborn), "1");
    // With 1 shown the count is 0: one more tap loses the floor at once.
    EXPECT_FALSE(failed());
    // The loss comes straight from the tap, with no 0 shown first, unlike the untouched countdown.
    h.tap(outside());
    EXPECT_TRUE(failed());
    EXPECT_FALSE(h.findByName("reborn"));
}

TEST_F(BattleOverlayTest, PauseSlidersStoreTheVolumesAndAnOutsideTapLeavesItOpen) {
    KORSceneGame* scene = startScene();
    h.tap(h.centerOf(scene->getPauseButton()));
    auto* pause = h.findByTagAs<KORFgPause>(kor_layout::kPauseTag);
    ASSERT_TRUE(pause);
    engine::Slider* music = pause->getMusicSlider();
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->getValue(), ZDEncrypt::getInstance()->getMusicVolume());
    // Drag the thumb to the left end of the track.
    const engine::Rect track = music->getBoundingBox();
    // The bounding box is in the coordinates of the slider's parent, so the parent has to convert
    // it to the world space that touches use.
    const engine::Vec2 left = music->getParent()->convertToWorldSpace({track.minX(), track.midY()});
    h.touchDown(h.centerOf(music));
    // Going 20 units past the end makes the value clamp to exactly 0 instead of stopping slightly
    // above it.
    h.touchMove(left - engine::Vec2(20, 0));
    h.touchUp(left - engine::Vec2(20, 0));
    // The drag must reach both the stored profile and the audio engine; checking one would not
    // prove the other.
    EXPECT_FLOAT_EQ(ZDEncrypt::getInstance()->getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.0f);

    h.tap(outside());
    EXPECT_TRUE(h.findByTag(kor_layout::kPauseTag));
    // The panel is closed and opened again, so the pointer has to be fetched anew. The new slider
    // can show 0 only if it reads the stored volume.
    h.tap(h.centerOf(pause->getContinueItem()));
    h.tap(h.centerOf(scene->getPauseButton()));
    pause = h.findByTagAs<KORFgPause>(kor_layout::kPauseTag);
    ASSERT_TRUE(pause);
    EXPECT_FLOAT_EQ(pause->getMusicSlider()->getValue(), 0.0f);
}

TEST_F(BattleOverlayTest, BackFromThePauseLeavesWithoutPassingOrFailing) {
    // The level is set before the scene starts, because the start event already carries it.
    ZDEncrypt::getInstance()->setCurChapterLvl(4);
    KORSceneGame* scene = startScene();
    h.tap(h.centerOf(scene->getPauseButton()));
    auto* pause = h.findByTagAs<KORFgPause>(kor_layout::kPauseTag);
    ASSERT_TRUE(pause);
    h.tap(h.centerOf(pause->getBackItem()));
    // The scene change is checked after one more step, not directly after the tap.
    h.step();
    EXPECT_EQ(h.stage().getRunningScene()->getName(), "equip");
    EXPECT_EQ(ZDEncrypt::getInstance()->getCurChapterLvl(), 4);
    // Comparing the whole list also rules out extra entries: a failure would add one beginning
    // with F, as in failed().
    EXPECT_EQ(events, (std::vector<std::string>{"S,ch4", "E,ch4"}));
}

TEST_F(BattleOverlayTest, HelpShowsOnTheFirstRunAndItsFireButtonOnlyClosesIt) {
    // Both settings must be in place before startScene(), since the help is looked up right after
    // the scene starts.
    ZDEncrypt::getInstance()->setIsFirstTime(true);
    // A floor without a pack: on the first floor the welcome pack would cover the help.
    ZDEncrypt::getInstance()->setCurChapterLvl(7);
    KORSceneGame* scene = startScene();
    auto* help = h.findByNameAs<KORFgHelp>("help");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->getTag(), kor_layout::kOverlayTag);
    // It does not pause the battle.
    EXPECT_TRUE(scene->isScheduled(KORSceneGame::kScheduleKey));
    KORWeapon* weapon = scene->getPlayer()->getWeapon();
    const int bullets = weapon->getBulletCount();
    // The pause button lies outside the help's buttons: the help swallows the tap.
    h.tap(h.centerOf(scene->getPauseButton()));
    EXPECT_FALSE(h.findByTag(kor_layout::kPauseTag));
    EXPECT_TRUE(h.findByName("help"));
    // The help's button sits at the same x as the real weapon button. The unchanged bullet count
    // and attack flag below then show that the closing tap did not reach the weapon underneath.
    EXPECT_EQ(h.centerOf(help->getWeaponItem()).x, h.centerOf(scene->getWeaponButton()).x);
    h.tap(h.centerOf(help->getWeaponItem()));
    EXPECT_FALSE(h.findByName("help"));
    EXPECT_EQ(weapon->getBulletCount(), bullets);
    EXPECT_FALSE(scene->getPlayer()->getIsAttacking());
}

}  // namespace
