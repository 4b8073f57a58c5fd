// The fight drawn for real on the offscreen GL context, written as PNGs into the build folder
// (tests/battle/battle-*.png) to look at: monsters walking, attacking, hurt and dying, a
// projectile's arc, the shield, the player's two shooting frames and the damage numbers.
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "engine/platform/PngWriter.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureStore.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDBgLayer.h"

namespace {

class BattlePicturesTest : public BattleTest {
protected:
    void SetUp() override {
        engine::WindowSettings settings;
        settings.width = 900;
        settings.height = 480;
        settings.headless = true;
        ASSERT_TRUE(m_window.open(settings));
        h.stage().setWindowSize({900, 480});
        // The atlases again, now that a GL context takes them.
        engine::FrameCatalog::shared().removeAll();
        engine::TextureStore::shared().removeAll();
        for (const char* list : {"pic0.plist", "pic2.plist", "pic3.plist"})
            engine::FrameCatalog::shared().addFramesFromList(list);
    }
    void TearDown() override {
        engine::Stage::instance().reset();
        engine::ReleasePool::current().drain();
    }

    BattleFixtureScene* start(const std::string& groups) {
        overrideFirstFloor(groups);
        BattleFixtureScene* scene = startBattle();
        if (scene) scene->addChild(ZDBgLayer::create("beijing1-youxichangjing.png", {77, 97, 111, 255}), 1, 1);
        return scene;
    }

    // Writes the last frame; false when nothing could be read.
    bool shoot(const std::string& name) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!m_window.renderer().readPixels(width, height, rgba) || width != 900) return false;
        // Something beside the clear colour must be on screen.
        size_t lit = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 60;
        if (lit < rgba.size() / 8) return false;
        return engine::png::write(std::string(QM_TEST_OUTPUT_DIR) + "/battle-" + name + ".png", width, height, rgba);
    }

    engine::SdlGlWindow m_window;
};

TEST_F(BattlePicturesTest, TheFightFrameByFrame) {
    ZDEncrypt::getInstance()->setCurChapterLvl(12);
    BattleFixtureScene* scene = start("<m mid=\"90001\" quan=\"2\"/><m mid=\"90002\" quan=\"2\"/><m mid=\"90003\" quan=\"1\"/>"
                                      "<m mid=\"90004\" quan=\"4\" paramA=\"1\" paramB=\"1\"/><m mid=\"91002\" quan=\"1\"/>");
    ASSERT_TRUE(scene);
    KORPlayer* player = scene->player;
    h.stepSeconds(4);
    EXPECT_TRUE(shoot("walking"));
    player->runNumber(7, false);
    monsters().back()->runNumber(88, true);
    h.step(15);
    EXPECT_TRUE(shoot("numbers"));

    player->runAttackFls();
    h.step(3);
    EXPECT_TRUE(shoot("shooting-frame-1"));
    player->stopAttackFls();
    h.step();
    EXPECT_TRUE(shoot("shooting-frame-0"));

    scene->shield->runShowFls();
    // Monsters up to their stops, a few hits on the way.
    for (int i = 0; i < 60 * 16; ++i) {
        if (i % 30 == 0) player->runAttackFls();
        if (i % 30 == 1) player->stopAttackFls();
        h.step();
        if (i == 60 * 3) {
            EXPECT_TRUE(shoot("numbers-and-hurt"));
        }
        if (i == 60 * 9 + 20) {
            EXPECT_TRUE(shoot("attacking"));
        }
    }
    EXPECT_TRUE(shoot("player-down"));
    // A projectile in the air.
    ASSERT_TRUE(h.stepUntil([&] {
        for (KOREnemy* e : monsters())
            if (e->getProjectilesInFlight() > 0) return true;
        return false;
    }, 60 * 10));
    h.step(30);
    EXPECT_TRUE(shoot("projectile"));
    // One dies.
    KOREnemy* victim = monsters().front();
    victim->sufferDamage(victim->getLeftLifeValue());
    h.step(20);
    EXPECT_TRUE(shoot("dying"));
}

}  // namespace
