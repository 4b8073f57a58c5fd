/*
 * Lets the automatic player act on real scenes and judges it by the saved profile and the scene
 * left running. In play() the player moves first and the harness then advances one frame, so each
 * decision is taken before that frame is processed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SocialFixture.h"
#include "autoplay/Autoplay.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORSceneGame.h"
#include "menus/KORFgGiftBase.h"
#include "menus/KORGiftManager.h"
#include "engine/ui/ListView.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneUpdate.h"
#include "social/KORSceneMessage.h"

namespace {

// The built-in player's rules against the real scenes, through the same touches a finger makes.
class AutoplaySocial : public SocialFixture {
protected:
    void TearDown() override {
        // The shared fixture is torn down first, then the battle managers, so their state does not
        // reach the next test.
        SocialFixture::TearDown();
        KOREnemyManager::destoryInstance();
        KORBulletManager::destoryInstance();
    }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The counter runs on between calls: play(45) followed by play(40) ends at frame 85.
            m_player.step(++m_frame);
            m_harness->step();
        }
    }
    std::vector<int> savedCodes() const {
        const ProfileRecord saved = savedRecord();
        return {saved.messages, saved.messages + saved.messageCnt};
    }

    Autoplay m_player;
    long m_frame = 0;
};

TEST_F(AutoplaySocial, AcceptsTheStaminaGiftsLeavesTheRequestsAndGoesBack) {
    setFriends({2, 30});
    profile()->setManualCount(12);
    // The last digit is the kind: 22 and 302 are gifts from robots 2 and 30, 451 and 881 are
    // requests. Two gifts raise 12 to 14, and the requests stay.
    setMessages({22, 451, 302, 881});
    KORSceneMessage* scene = KORSceneMessage::create();
    ASSERT_NE(scene, nullptr);
    m_harness->runScene(scene);
    play(45);
    EXPECT_EQ(savedRecord().manualCount, 14);
    EXPECT_EQ(savedCodes(), (std::vector<int>{451, 881}));
    play(40);
    EXPECT_NE(dynamic_cast<KORSceneEquip*>(m_harness->stage().getRunningScene()), nullptr);
}

TEST_F(AutoplaySocial, ClaimsTheWelcomePackAfterReadingIt) {
    // Must be set before the battle scene is created for the pack to appear.
    profile()->setIsFirstTime(true);
    KORSceneGame* battle = KORSceneGame::create();
    ASSERT_NE(battle, nullptr);
    m_harness->runScene(battle);
    ASSERT_NE(battle->getChildByName(KORFgGiftBase::kName), nullptr);
    play(30);
    EXPECT_NE(battle->getChildByName(KORFgGiftBase::kName), nullptr) << "still reading";
    play(30);
    EXPECT_EQ(battle->getChildByName(KORFgGiftBase::kName), nullptr);
    EXPECT_EQ(savedRecord().toolCount[3], 1);
}

TEST_F(AutoplaySocial, ClosesTheUpgradeOfferWithoutUpgrading) {
    // A floor without a floor pack, passed with a weapon offer due.
    profile()->setCurChapterLvl(16);
    // A static, so a value from an earlier test would otherwise carry over.
    KORGiftManager::m_iLastUpdateId = 0;
    KORSceneGame* battle = KORSceneGame::create();
    ASSERT_NE(battle, nullptr);
    m_harness->runScene(battle);
    KORFgGiftBase* offer = KORGiftManager::getUpdateCurItem();
    ASSERT_NE(offer, nullptr);
    battle->addChild(offer, 999);
    play(60);
    // Found by name although addChild got only a z order, so the offer names itself.
    EXPECT_EQ(battle->getChildByName(KORFgGiftBase::kName), nullptr);
    EXPECT_EQ(savedRecord().weapon.level[0], 0);
}

}  // namespace

TEST_F(AutoplaySocial, ASwipeScrollsTheWeaponListWithoutPickingARow) {
    KORSceneUpdate* scene = KORSceneUpdate::create(KORSceneUpdate::kModeWeapon);
    ASSERT_NE(scene, nullptr);
    m_harness->runScene(scene);
    play(10);
    engine::ListView* list = scene->getListView();
    ASSERT_EQ(list->getScrollOffset().y, 0);
    const engine::Vec2 middle = AutoplayTurn::centerOf(list);
    AutoplayTurn turn(m_player, scene, m_frame);
    turn.drag(middle, {middle.x, middle.y + 80}, 20);
    play(120);
    // More than half of the 80-unit drag must remain as scroll once the list has settled, with
    // item 0 still shown.
    EXPECT_GT(list->getScrollOffset().y, 40);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(scene->getShownItem(), 0);
}
