/*
 * Opens the quit question over a menu scene and checks each way out of it. Cancel and a tap beside
 * the panel remove just the overlay, while quitting shuts down the audio and the profile store and
 * then ends the stage. The save file is compared byte for byte around the quit, and the profile is
 * loaded again afterwards to show that its values survived. Tests open the question through
 * openOver(), which also runs one frame before anything is tapped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Harness.h"
#include "data/KORXMLReader.h"
#include "engine/core/Stage.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "overlays/KORFgExit.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Pending writes are flushed first, so the bytes reflect the store's current state. If the file
// cannot be opened the result is an empty string, not an error.
std::string saveBytes() {
    ZDEncrypt::flushIfOpen();
    std::ifstream in(ZDEncrypt::savePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ExitTest : public ::testing::Test {
protected:
    ExitTest() {
        // An atlas whose image does not load is skipped, without failing the constructor.
        for (const std::string atlas : {"pic0", "pic2", "pic3"})
            if (engine::Texture* texture = engine::TextureStore::shared().addImage(atlas + ".png"))
                engine::FrameCatalog::shared().addFramesFromList(atlas + ".plist", texture);
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        profile->initConfig();
        profile->setIsFirstTime(false);
        profile->setIsFirstEnterEquip(false);
        ZDDictionary::getInstance();
    }
    // The stage is reset first because leaving scenes can still call the profile, as the stamina
    // countdown does in the last test. The singletons they use go after that.
    ~ExitTest() override {
        engine::Stage::instance().reset();
        ZDFlashManager::destoryInstance();
        ZDDictionary::destroyInstance();
        ZDEncrypt::destroyInstance();
        engine::TextLabel::closeFonts();
    }
    // The number 999 serves as both z-order and tag; the tests look the overlay up by that tag to
    // see whether it has closed.
    KORFgExit* openOver(engine::Scene* scene) {
        h.runScene(scene);
        KORFgExit* exit = KORFgExit::create();
        scene->addChild(exit, 999, 999);
        h.step();
        return exit;
    }
    size_t calls(engine::AudioOperation operation) {
        size_t count = 0;
        // The comparison adds 1 for a matching call and 0 otherwise.
        for (const engine::AudioCall& call : h.audio().calls()) count += call.operation == operation;
        return count;
    }

    qmtest::Harness h;
};

TEST_F(ExitTest, CancelAndAnOutsideTapCloseWithoutASound) {
    engine::Scene* scene = KORSceneMain::create(false);
    KORFgExit* exit = openOver(scene);
    // Sounds from opening the scene are dropped, so the list can stay empty only if the cancel
    // itself is silent.
    h.audio().clearCalls();
    h.tap(qmtest::Harness::centerOf(exit->getCancelItem()));
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
    EXPECT_TRUE(h.audio().playedEffects().empty());

    // The first overlay is gone after the cancel, so the outside tap needs a new one.
    exit = KORFgExit::create();
    scene->addChild(exit, 999, 999);
    h.step();
    const engine::Rect panel = exit->getBgSprite()->getBoundingBox();
    h.tap({panel.minX() - 20, panel.minY() - 10});
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
    EXPECT_FALSE(h.stage().hasEnded());
}

TEST_F(ExitTest, QuitShutsTheGameDownAndLeavesTheSaveAsItWas) {
    ZDEncrypt::getInstance()->setMusicVolume(0.3f);
    KORXMLReader::getInstance();
    KORFgExit* exit = openOver(KORSceneMain::create(false));
    // Taken once the scene and the question are up, so changes made while opening them are not
    // blamed on the quit.
    const std::string before = saveBytes();
    h.audio().clearCalls();
    h.tap(qmtest::Harness::centerOf(exit->getQuitItem()));
    EXPECT_EQ(h.audio().playedEffects(), std::vector<std::string>{ZDAudio::getSndPath(5, "ogg")});
    EXPECT_GT(calls(engine::AudioOperation::UnloadEffect), 0u);
    EXPECT_EQ(calls(engine::AudioOperation::Shutdown), 1u);
    // The store is already shut when the tap returns, but the stage's end is checked only after a
    // further step.
    EXPECT_TRUE(ZDEncrypt::isShut());
    h.step();
    EXPECT_TRUE(h.stage().hasEnded());
    EXPECT_EQ(saveBytes(), before);
    // The next start reads the volume that was set before the quit.
    ZDEncrypt::destroyInstance();
    ZDEncrypt::getInstance()->initConfig();
    EXPECT_FLOAT_EQ(ZDEncrypt::getInstance()->getMusicVolume(), 0.3f);
}

TEST_F(ExitTest, WhatRunsWhileTheGameWindsDownWritesNoFreshProfile) {
    ZDEncrypt::getInstance()->setGoldCount(4242);
    // A menu scene with the stamina countdown under the question: its exit hook stores the
    // countdown when the stage lets it go, after the store is gone.
    KORFgExit* exit = openOver(KORSceneEquip::create());
    // This also flushes the 4242 gold to disk. A fresh profile written during the wind-down would
    // then show up twice: in the bytes and in the gold read back at the end.
    const std::string before = saveBytes();
    h.tap(qmtest::Harness::centerOf(exit->getQuitItem()));
    h.step();
    engine::Stage::instance().reset();
    EXPECT_EQ(saveBytes(), before);
    ZDEncrypt::destroyInstance();
    ZDEncrypt::getInstance()->initConfig();
    EXPECT_EQ(ZDEncrypt::getInstance()->getGoldCount(), 4242);
}

}  // namespace
