/*
 * Runs real battles and checks when gift packs open over them, what they grant and whether the
 * battle goes on afterwards. The floor index and ownership flags are set before the battle is
 * created, since they decide which pack opens at the start. Coins reported through updateGoldLabel
 * stand in for killed monsters and bring the third-floor pack. An open pack is found by its node
 * name, and the battle counts as running while its schedule key is registered. Saved records are
 * compared as well as the live profile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GiftFixture.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "battle/KORSceneGame.h"
#include "battle/KORWeapon.h"
#include "common/KORLayout.h"
#include "engine/core/Menu.h"
#include "menus/KORFgGiftBuy.h"
#include "menus/KORFgGiftUpdate.h"
#include "menus/KORGiftManager.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// The packs over a real battle: when they open, what they pause and what closing them resumes.
class GiftBattle : public GiftFixture {
protected:
    // The floor is an index, so 2 is the third floor. A failed creation is recorded with EXPECT,
    // because ASSERT cannot be used in a function that returns a value; callers check for null
    // themselves.
    KORSceneGame* startBattle(int floor) {
        profile()->setCurChapterLvl(static_cast<int8_t>(floor));
        KORSceneGame* battle = KORSceneGame::create();
        EXPECT_NE(battle, nullptr);
        if (battle) m_harness->runScene(battle);
        return battle;
    }
    static KORFgGiftBase* openGift(KORSceneGame* battle) {
        return dynamic_cast<KORFgGiftBase*>(battle->getChildByName(KORFgGiftBase::kName));
    }
    // Gives -1 both when nothing is open and when the open overlay is not a KORFgGiftBuy.
    static int packOf(KORSceneGame* battle) {
        auto* pack = dynamic_cast<KORFgGiftBuy*>(openGift(battle));
        return pack ? pack->getPackId() : -1;
    }
    static bool isRunning(KORSceneGame* battle) { return battle->isScheduled(KORSceneGame::kScheduleKey); }
    // Monsters die one by one (their coins fly to the counter) until the third-floor pack opens.
    int killUntilPack(KORSceneGame* battle) {
        const int total = KOREnemyManager::getInstance()->getChapterMonsterCnt();
        // One coin counts as one monster, so the result is the number of kills that brought the
        // pack, or -1 if the whole floor did not.
        for (int killed = 1; killed <= total; ++killed) {
            battle->updateGoldLabel({400, 200}, 1);
            if (openGift(battle)) return killed;
        }
        return -1;
    }
    // The first floors' pack (character 1, weapon 1) would restart the battle at once.
    void ownFirstFloorsPack() {
        profile()->setIsUnCharById(1, true);
        profile()->setIsUnWeaponById(1, true);
    }
    void press(engine::Node* button) {
        // Game time passes before the tap, and the button's centre is taken after the wait, so the
        // tap lands where the button is by then.
        m_harness->stepSeconds(0.6);
        m_harness->tap(m_harness->centerOf(button));
    }
};

TEST_F(GiftBattle, FirstGameOpensTheWelcomePackOverAPausedBattleAndClosingResumesIt) {
    KORSceneGame* battle = startBattle(0);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(packOf(battle), KORGiftManager::kFirstGamePack);
    EXPECT_FALSE(isRunning(battle));
    press(openGift(battle)->getCloseItem());
    EXPECT_EQ(openGift(battle), nullptr);
    EXPECT_TRUE(isRunning(battle));
    EXPECT_EQ(profile()->getToolCountById(3), 1);
    // The saved flag is checked after closing, as a pack that is merely open must not use up the
    // first run.
    EXPECT_FALSE(savedRecord().isFirstTime);
}

TEST_F(GiftBattle, ThirdFloorPackOpensOnceAThirdOfTheMonstersIsDown) {
    // Both steps are needed: a first game would open the welcome pack, and missing equipment the
    // floor pack, before any coin is counted.
    pastFirstGame();
    ownFirstFloorsPack();
    KORSceneGame* battle = startBattle(2);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(openGift(battle), nullptr);
    const int total = KOREnemyManager::getInstance()->getChapterMonsterCnt();
    const int killed = killUntilPack(battle);
    ASSERT_GT(killed, 0);
    // The pack opens at the first coin that leaves less than 66 percent. With 30 monsters, 10
    // kills leave 66.7 and nothing happens; the 11th leaves 63.3 and opens it.
    EXPECT_LT((total - killed) * 100.0f / total, 66);
    EXPECT_GE((total - killed + 1) * 100.0f / total, 66) << "the first coin under two thirds";
    EXPECT_EQ(packOf(battle), KORGiftManager::kThirdFloorPack);
    EXPECT_FALSE(isRunning(battle));
    press(m_harness->findByName(KORFgGiftBase::kClaimName, openGift(battle)));
    EXPECT_TRUE(isRunning(battle));
    EXPECT_FALSE(savedRecord().isFirstEnterCh3);
    battle->updateGoldLabel({400, 200}, 1);
    EXPECT_EQ(openGift(battle), nullptr) << "never twice";
}

TEST_F(GiftBattle, ThirdFloorPackWaitsForThePauseOverlayToClose) {
    pastFirstGame();
    ownFirstFloorsPack();
    KORSceneGame* battle = startBattle(2);
    ASSERT_NE(battle, nullptr);
    m_harness->tap(m_harness->centerOf(battle->getPauseButton()));
    ASSERT_NE(battle->getChildByTag(kor_layout::kPauseTag), nullptr);
    const int total = KOREnemyManager::getInstance()->getChapterMonsterCnt();
    // Half the monsters is well past the limit, 15 of 30 leaving 50 percent, so only the pause
    // overlay holds the pack back.
    for (int i = 0; i < total / 2; ++i) battle->updateGoldLabel({400, 200}, 1);
    EXPECT_EQ(openGift(battle), nullptr);
    // The flag stays set while the pack waits; clearing it here would lose the offer for good.
    EXPECT_TRUE(savedRecord().isFirstEnterCh3);
    battle->removeChildByTag(kor_layout::kPauseTag);
    battle->updateGoldLabel({400, 200}, 1);
    EXPECT_EQ(packOf(battle), KORGiftManager::kThirdFloorPack) << "the next coin brings it";
}

TEST_F(GiftBattle, ThirdFloorPackTheReviveSweptAwayComesBackAtTheNextCoin) {
    pastFirstGame();
    ownFirstFloorsPack();
    KORSceneGame* battle = startBattle(2);
    ASSERT_NE(battle, nullptr);
    ASSERT_GT(killUntilPack(battle), 0);
    // The revive layer removes the open pack, which therefore counts as not yet received: flag
    // still set, no gold.
    battle->addFgRebornLayer();
    EXPECT_EQ(openGift(battle), nullptr);
    EXPECT_TRUE(savedRecord().isFirstEnterCh3);
    EXPECT_EQ(profile()->getGoldCount(), 0) << "nothing granted unseen";
    battle->rebornPlayer(false);
    // An overlay with this tag keeps the pack from opening, so it has to go before the next coin.
    battle->removeChildByTag(kor_layout::kOverlayTag);
    battle->updateGoldLabel({400, 200}, 1);
    EXPECT_EQ(packOf(battle), KORGiftManager::kThirdFloorPack);
}

// The equipment is left unowned here, so the floor pack opens with the battle and, with no button
// pressed, grants itself and starts a new battle within two frames.
TEST_F(GiftBattle, FloorPackGrantsItsEquipmentAndRestartsTheFloor) {
    pastFirstGame();
    KORSceneGame* battle = startBattle(3);
    ASSERT_NE(battle, nullptr);
    m_harness->step(2);
    const ProfileRecord saved = savedRecord();
    EXPECT_EQ(saved.character.current, 1);
    EXPECT_EQ(saved.weapon.current, 1);
    EXPECT_EQ(saved.goldCount, 4000);
    auto* next = dynamic_cast<KORSceneGame*>(m_harness->stage().getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, battle) << "a new battle with the new equipment";
    EXPECT_EQ(openGift(next), nullptr) << "the pack is owned now";
}

TEST_F(GiftBattle, ToolPackFillsTheToolBarAndResumes) {
    pastFirstGame();
    KORSceneGame* battle = startBattle(7);
    ASSERT_NE(battle, nullptr);
    // No pack opens by itself at this floor index, so the test pauses the battle and adds the tool
    // pack by hand; closing it has to undo the pause.
    battle->pauseAllSchedule();
    battle->addChild(KORGiftManager::getToolLayer(false), 999);
    m_harness->step(2);
    EXPECT_TRUE(isRunning(battle));
    EXPECT_EQ(profile()->getToolCountById(0), 2);
    EXPECT_EQ(profile()->getGoldCount(), 1000);
}

TEST_F(GiftBattle, UpgradeOfferContinuesThePassOnceWhateverIsPressed) {
    pastFirstGame();
    ownFirstFloorsPack();
    KORSceneGame* battle = startBattle(6);
    ASSERT_NE(battle, nullptr);
    KORFgGiftBase* offer = KORGiftManager::getUpdateCurItem();
    ASSERT_NE(offer, nullptr);
    battle->addChild(offer, 999);
    press(dynamic_cast<KORFgGiftUpdate*>(offer)->getUpdateButton());
    // A second button is pressed on the same offer. Both lead on to the next floor, and only one
    // may count: 6 becomes 7, never 8.
    m_harness->tap(m_harness->centerOf(offer->getCloseItem()));
    EXPECT_EQ(profile()->getCurChapterLvl(), 7) << "passed";
    // Leaves time for a delayed second pass to show itself.
    m_harness->stepSeconds(1.2);
    EXPECT_EQ(profile()->getCurChapterLvl(), 7) << "passed once, not twice";
    // The first weapon rises from level 0 by three.
    EXPECT_EQ(savedRecord().weapon.level[0], 3);
}

TEST_F(GiftBattle, EmptyClipOffersAlternateBetweenTheClipAndTheBombPack) {
    pastFirstGame();
    // `bombs` is the total held after the offer, not the number granted. It lives in the profile
    // and so carries over: 5, then 10, and still 10 in the second battle.
    struct Offer {
        bool clipRefilled;
        int bombs;
    };
    // Two battles: the alternation belongs to the battle, so the second starts with the clip again.
    const std::vector<std::vector<Offer>> battles = {{{true, 0}, {false, 5}, {true, 5}, {false, 10}}, {{true, 10}}};
    for (size_t b = 0; b < battles.size(); ++b) {
        KORSceneGame* battle = startBattle(7);
        ASSERT_NE(battle, nullptr);
        // Player and weapon belong to one battle and are fetched again for the next.
        KORPlayer* player = battle->getPlayer();
        KORWeapon* weapon = player->getWeapon();
        for (size_t n = 0; n < battles[b].size(); ++n) {
            const Offer& offer = battles[b][n];
            while (weapon->getBulletCount() > 0) weapon->decBulletCnt();
            // The fourth press on an empty clip brings the offer.
            for (int press = 0; press < 4; ++press) {
                // A press is a start and a stop of the attack; holding it would count as one.
                player->runAttackFls();
                player->stopAttackFls();
            }
            m_harness->step(2);
            EXPECT_EQ(openGift(battle), nullptr) << b << "/" << n << ": the offer grants and closes";
            EXPECT_TRUE(isRunning(battle)) << b << "/" << n;
            EXPECT_EQ(weapon->getBulletCount() == weapon->getClipSize(), offer.clipRefilled) << b << "/" << n;
            EXPECT_EQ(profile()->getToolCountById(3), offer.bombs) << b << "/" << n;
        }
    }
}

}  // namespace
