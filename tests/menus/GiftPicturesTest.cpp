#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GiftFixture.h"
#include "battle/KORSceneGame.h"
#include "engine/render/Sprite.h"
#include "menus/KORFgGiftBuy.h"
#include "menus/KORFgGiftUpdate.h"
#include "menus/KORGiftManager.h"
#include "menus/KORSceneMain.h"

namespace {

// Each window drawn for real on the offscreen GL context over the scene it opens on; the pictures
// land in the build folder (docs/screenshots keeps copies).
class GiftPictures : public qmtest::DrawnFixture<GiftFixture> {
protected:
    // Draws the window and checks that its middle shows the window's paper, grown to full size.
    void shoot(const std::string& name, engine::Scene* scene, const std::function<KORFgGiftBase*()>& make) {
        m_harness->runScene(scene);
        KORFgGiftBase* gift = make();
        ASSERT_NE(gift, nullptr) << name;
        scene->addChild(gift, 999);
        m_harness->stepSeconds(0.8);
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(writeFrame(name, width, height, rgba));
        const engine::Rect window = gift->getBgSprite()->getBoundingBox();
        EXPECT_GE(window.size.width, 500) << name << ": the window has grown";
        // Just inside the window's left border, half way up: the paper, not the dimmed scene.
        const int x = static_cast<int>(window.minX() + 30), y = static_cast<int>(window.midY());
        const uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        EXPECT_GT(p[0] + p[1] + p[2], 3 * 180) << name << ": light paper at " << x << "," << y;
    }
};

TEST_F(GiftPictures, WindowsOverTheirScenes) {
    shoot("gift-welcome-pack", KORSceneGame::create(), [] { return KORGiftManager::getFreeGift(0); });
    pastFirstGame();
    profile()->setIsUnCharById(1, true);
    profile()->setIsUnWeaponById(1, true);
    profile()->setCurChapterLvl(2);
    shoot("gift-third-floor-pack", KORSceneGame::create(), [] { return KORFgGiftBuy::create(10); });
    shoot("gift-exit-pack", KORSceneMain::create(false), [] { return KORGiftManager::getExitGift(); });
    profile()->setCurChapterLvl(5);
    profile()->setCharLVLById(0, 7);
    shoot("gift-upgrade-character", KORSceneGame::create(), [] { return KORFgGiftUpdate::create(2, 0, 7); });
    shoot("gift-upgrade-weapon", KORSceneGame::create(), [] { return KORFgGiftUpdate::create(1, 0, 0); });
    profile()->setIsUnSheildById(2, true);
    profile()->setSheildLVLById(2, 12);
    shoot("gift-upgrade-shield", KORSceneGame::create(), [] { return KORFgGiftUpdate::create(0, 2, 12); });
}

}  // namespace
