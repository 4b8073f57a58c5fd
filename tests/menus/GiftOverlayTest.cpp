/*
 * Plays the gift overlays by taps and back-key presses and judges them mainly by the profile
 * record read back afterwards. The first fixture puts an overlay on a running empty scene, steps
 * frames until it has grown or closed, then looks for the overlay tag on that scene and compares
 * the saved counts. A grant also flips the flag that decides whether a pack is offered, so loops
 * that grant start their rounds from freshProfile(). The second fixture works on the title scene,
 * where the back key brings a pack first and the exit question after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GiftFixture.h"
#include "common/KORLayout.h"
#include "engine/core/Scene.h"
#include "menus/KORFgGiftBuy.h"
#include "menus/KORFgGiftItem.h"
#include "menus/KORFgGiftUpdate.h"
#include "menus/KORGiftManager.h"
#include "menus/KORSceneMain.h"
#include "shell/UMengStatist.h"
#include "shell/ZDMenuItemImage.h"

namespace {

class GiftOverlay : public GiftFixture {
protected:
    // Opens the overlay over an empty scene as the game does and lets its window grow.
    // `make` runs once the scene is up: an overlay nobody holds goes with the frame.
    template <typename Overlay, typename Make>
    Overlay* open(Make make) {
        engine::Scene* scene = runEmptyScene();
        KORFgGiftBase* gift = make();
        EXPECT_NE(gift, nullptr);
        // EXPECT lets the function go on, and ASSERT can't be used where a value is returned, so
        // null is handed back here for the caller's own ASSERT.
        if (!gift) return nullptr;
        scene->addChild(gift, 999);
        m_harness->stepSeconds(0.6);
        // The cast gives null for an overlay of another type, so the callers' null check covers
        // the type as well.
        return dynamic_cast<Overlay*>(gift);
    }
    // Asks the running scene instead of a kept overlay pointer, which may dangle once the overlay
    // has closed itself.
    bool overlayOpen() const {
        engine::Scene* scene = m_harness->stage().getRunningScene();
        return scene && scene->getChildByTag(kor_layout::kOverlayTag);
    }
    void press(engine::Node* button) { m_harness->tap(m_harness->centerOf(button)); }
    engine::Node* claimButton(KORFgGiftBase* gift) const { return m_harness->findByName(KORFgGiftBase::kClaimName, gift); }
    // -1 stands both for no offer and for an offer that is not a KORFgGiftBuy. The overlay made
    // here is not added to a scene; it serves only to read the id.
    static int packOfFree(int k) {
        auto* pack = dynamic_cast<KORFgGiftBuy*>(KORGiftManager::getFreeGift(k));
        return pack ? pack->getPackId() : -1;
    }
};

TEST_F(GiftOverlay, FreePacksShowOneCardPerFilledSlot) {
    struct Case {
        int pack;
        size_t cards;
    };
    // The packs are created by id, without the manager's choice of whether to offer them.
    for (const Case c : {Case{7, 3}, Case{8, 3}, Case{10, 2}}) {
        auto* pack = open<KORFgGiftBuy>([&] { return KORFgGiftBuy::create(c.pack); });
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(m_harness->findAll<KORFgGiftItem>(pack).size(), c.cards) << "pack " << c.pack;
        EXPECT_NE(claimButton(pack), nullptr);
        EXPECT_NE(pack->getCloseItem(), nullptr);
    }
}

TEST_F(GiftOverlay, FirstGamePackIsGrantedWhetherClaimedOrClosed) {
    for (bool claim : {true, false}) {
        // The round before cleared isFirstTime, after which getFreeGift(0) gives null; without a
        // new profile the closing round would have no pack to open.
        freshProfile();
        auto* pack = open<KORFgGiftBuy>([&] { return KORGiftManager::getFreeGift(0); });
        ASSERT_NE(pack, nullptr);
        press(claim ? claimButton(pack) : pack->getCloseItem());
        EXPECT_FALSE(overlayOpen()) << claim;
        const ProfileRecord saved = savedRecord();
        EXPECT_FALSE(saved.isFirstTime);
        // An exact count catches a double grant: paying on the button and again on closing would
        // leave 20.
        EXPECT_EQ(saved.diamondCount, 10) << "granted once";
        EXPECT_EQ(saved.toolCount[0], 1);
        EXPECT_EQ(saved.toolCount[2], 1);
        EXPECT_EQ(saved.toolCount[3], 1);
        EXPECT_EQ(KORGiftManager::getFreeGift(0), nullptr);
    }
}

TEST_F(GiftOverlay, ThirdFloorPackIsGrantedOnceWhenClosed) {
    auto* pack = open<KORFgGiftBuy>([&] { return KORGiftManager::getFreeGift(2); });
    ASSERT_NE(pack, nullptr);
    press(claimButton(pack));
    const ProfileRecord saved = savedRecord();
    EXPECT_FALSE(saved.isFirstEnterCh3);
    EXPECT_EQ(saved.goldCount, 1000);
    EXPECT_EQ(saved.toolCount[3], 1);
    EXPECT_EQ(saved.toolCount[0], 1);
    EXPECT_EQ(KORGiftManager::getFreeGift(2), nullptr) << "never again";
}

TEST_F(GiftOverlay, FreePackSweptAwayByAnotherOverlayIsOfferedAgain) {
    for (int packId : {KORGiftManager::kFirstGamePack, KORGiftManager::kThirdFloorPack}) {
        freshProfile();
        // The argument is not the pack id: pack 7 is offered for 0 and the other pack for 2.
        auto* pack = open<KORFgGiftBuy>([&] { return KORGiftManager::getFreeGift(packId == 7 ? 0 : 2); });
        ASSERT_NE(pack, nullptr);
        // What the revive overlay does to every open overlay.
        m_harness->stage().getRunningScene()->removeChildByTag(kor_layout::kOverlayTag);
        // A frame passes before the record is read, so that a grant put off by the removal would
        // still show.
        m_harness->step();
        const ProfileRecord saved = savedRecord();
        // Both flags are checked for both packs: sweeping one away must not use up the other
        // either.
        EXPECT_TRUE(saved.isFirstTime) << packId;
        EXPECT_TRUE(saved.isFirstEnterCh3) << packId;
        EXPECT_EQ(saved.goldCount + saved.diamondCount, 0) << packId;
        EXPECT_EQ(packOfFree(packId == 7 ? 0 : 2), packId);
    }
}

TEST_F(GiftOverlay, WindowlessPacksAreGrantedAsTheyEnterAndClose) {
    struct Case {
        int pack;
        int tool, count;
    };
    // Pack 6 must leave 2 of tool 1 and pack 9 must leave 5 of tool 3, with no button pressed.
    for (const Case c : {Case{6, 1, 2}, Case{9, 3, 5}}) {
        freshProfile();
        engine::Scene* scene = runEmptyScene();
        // The list of played effects runs on from round to round, so the test compares its growth,
        // not its size.
        const size_t soundsBefore = m_harness->audio().playedEffects().size();
        scene->addChild(KORGiftManager::getToolLayer(c.pack == 9), 999);
        m_harness->step(2);
        EXPECT_FALSE(overlayOpen()) << c.pack;
        EXPECT_EQ(savedRecord().toolCount[c.tool], c.count) << c.pack;
        EXPECT_EQ(m_harness->audio().playedEffects().size(), soundsBefore + 1) << "the button sound";
    }
}

TEST_F(GiftOverlay, QuickOffersFillStaminaAndGold) {
    // Starting above zero tells adding from setting: 50 gold ends at 16050, so 16000 were added,
    // while 3 stamina ends at 30, the cap.
    profile()->setManualCount(3);
    profile()->setGoldCount(50);
    engine::Scene* scene = runEmptyScene();
    scene->addChild(KORGiftManager::getManualLayer(), 999);
    m_harness->step(2);
    EXPECT_EQ(savedRecord().manualCount, 30);
    EXPECT_FALSE(overlayOpen());
    scene->addChild(KORGiftManager::getGoldLayer(), 999);
    m_harness->step(2);
    EXPECT_EQ(savedRecord().goldCount, 16050);
    EXPECT_FALSE(overlayOpen());
    std::vector<std::string> events;
    // Installed only now, so that events from the stamina and gold offers stay out of the list
    // compared below.
    UMengStatist::setHostHandler([&events](int, const std::string& text) { events.push_back(text); });
    scene->addChild(KORGiftManager::getBulletLayer(), 999);
    m_harness->step(2);
    // The handler holds a reference to the local vector and has to go before the test returns, or
    // a later event would write to a dead object.
    UMengStatist::setHostHandler(nullptr);
    EXPECT_FALSE(overlayOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"tool5,1,1.000000"})) << "the clip refill counts as tool 5";
}

TEST_F(GiftOverlay, UpgradeRaisesThreeLevelsHidesTheButtonAndClosesASecondLater) {
    profile()->setSheildLVLById(0, 4);
    // The arguments are the kind (0 shield, 1 weapon, 2 character), the item's id and its present
    // level, which matches the level just put in the profile.
    auto* offer = open<KORFgGiftUpdate>([&] { return KORFgGiftUpdate::create(0, 0, 4); });
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->getItemCard(), nullptr);
    EXPECT_EQ(offer->getItemCard()->getBars().size(), 2u);
    press(offer->getUpdateButton());
    // The new level, 4 + 3 = 7, is in the record right after the tap, before the overlay closes.
    EXPECT_EQ(savedRecord().shield.level[0], 7);
    EXPECT_FALSE(offer->getUpdateButton()->isVisible());
    // 0.9 s after the tap the overlay must still be there and at 1.1 s it must be gone, which
    // brackets the one-second delay.
    m_harness->stepSeconds(0.9);
    EXPECT_TRUE(overlayOpen());
    m_harness->stepSeconds(0.2);
    EXPECT_FALSE(overlayOpen());
    // Read again after closing: a second raise on the way out would give 10.
    EXPECT_EQ(savedRecord().shield.level[0], 7) << "raised once";
}

TEST_F(GiftOverlay, UpgradeOfferClosedWithoutUpgradingChangesNothing) {
    profile()->setWeaponLVLById(0, 2);
    auto* offer = open<KORFgGiftUpdate>([&] { return KORFgGiftUpdate::create(1, 0, 2); });
    ASSERT_NE(offer, nullptr);
    // A weapon card has three bars where the shield card above has two.
    EXPECT_EQ(offer->getItemCard()->getBars().size(), 3u);
    press(offer->getCloseItem());
    EXPECT_FALSE(overlayOpen());
    EXPECT_EQ(savedRecord().weapon.level[0], 2);
}

}  // namespace

namespace {

// The daily exit pack on the title scene's back key.
class ExitPack : public GiftFixture {
protected:
    engine::Scene* openTitle() {
        // Has to come before the back key is pressed: the title ignores that key while the profile
        // is in its first run.
        pastFirstGame();
        KORSceneMain* title = KORSceneMain::create(false);
        EXPECT_NE(title, nullptr);
        m_harness->runScene(title);
        return title;
    }
    // The pack and the exit question carry the same tag, so this finds whichever of them is open.
    engine::Node* overlay(engine::Scene* scene) const { return scene->getChildByTag(kor_layout::kOverlayTag); }
    // Waits for the window to grow before taking the button's centre. A failed ASSERT leaves only
    // this helper; the test itself goes on, already marked as failed.
    void pressIn(engine::Node* root, const char* name) {
        m_harness->stepSeconds(0.6);
        engine::Node* button = m_harness->findByName(name, root);
        ASSERT_NE(button, nullptr) << name;
        m_harness->tap(m_harness->centerOf(button));
    }
};

TEST_F(ExitPack, FirstBackKeyOfADayBringsThePackAndClaimingGrantsIt) {
    engine::Scene* title = openTitle();
    m_harness->pressKey(engine::Key::Back);
    auto* pack = dynamic_cast<KORFgGiftBuy*>(overlay(title));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getPackId(), KORGiftManager::kExitPack);
    pressIn(pack, KORFgGiftBase::kClaimName);
    const ProfileRecord saved = savedRecord();
    EXPECT_EQ(saved.toolCount[0], 2);
    EXPECT_EQ(saved.toolCount[2], 2);
    EXPECT_EQ(saved.toolCount[3], 2);
    ASSERT_NE(overlay(title), nullptr);
    EXPECT_EQ(overlay(title)->getName(), "exit") << "then the question whether to quit";
}

TEST_F(ExitPack, ClosingThePackGrantsNothingAndTheNextBackKeyOnlyAsks) {
    engine::Scene* title = openTitle();
    m_harness->pressKey(engine::Key::Back);
    ASSERT_NE(dynamic_cast<KORFgGiftBuy*>(overlay(title)), nullptr);
    pressIn(overlay(title), KORFgGiftBase::kCloseName);
    // Unlike the first-game pack, this one is lost when closed.
    EXPECT_EQ(savedRecord().toolCount[0], 0);
    ASSERT_NE(overlay(title), nullptr);
    EXPECT_EQ(overlay(title)->getName(), "exit");
    pressIn(overlay(title), "exit-cancel");
    // The tag must be free here, or the check after the next back key could find the old question.
    ASSERT_EQ(overlay(title), nullptr);
    // Showing the pack used up the day's offer although nothing was claimed, so this press goes
    // straight to the question.
    m_harness->pressKey(engine::Key::Back);
    ASSERT_NE(overlay(title), nullptr);
    EXPECT_EQ(overlay(title)->getName(), "exit") << "one pack a day";
}

}  // namespace
