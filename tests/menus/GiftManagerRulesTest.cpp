/*
 * Checks the rules of KORGiftManager without a battle: which pack or upgrade a floor offers, what
 * a grant changes, and when an offer is held back. Most tests are tables that set the profile, ask
 * one question and compare the answer. The rules read the shared profile and the static
 * m_iLastUpdateId, so state left by one case reaches the next unless it is put back. Grants are
 * compared with the saved record, which shows that they were also written.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GiftFixture.h"
#include "common/KORLayout.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"
#include "menus/KORFgGiftBuy.h"
#include "menus/KORFgGiftUpdate.h"
#include "menus/KORGiftManager.h"

namespace {

using GiftRules = GiftFixture;

// The cast of a null overlay is null too, so -1 stands for no offer as well as for an overlay of
// another type.
int packOf(KORFgGiftBase* overlay) {
    auto* pack = dynamic_cast<KORFgGiftBuy*>(overlay);
    return pack ? pack->getPackId() : -1;
}

// The number is the pack id plus one, with 0 for no pack: floor index 8 gives 3 here and pack 2 in
// the next test. On floor index 0 a first run gives -1 instead.
TEST_F(GiftRules, FloorPackNumberByFloorIndex) {
    struct Case {
        int floor;
        bool firstRun;
        int expected;
    };
    // The cases sit on the edges of the ranges 1 to 6, 8 to 14, 17 to 23 and 25 to 31; the indexes
    // between them have no pack.
    const Case cases[] = {{0, true, -1}, {0, false, 0},  {1, true, 1},   {6, false, 1},  {7, false, 0},
                          {8, false, 3}, {14, false, 3}, {15, false, 0}, {16, false, 0}, {17, false, 5},
                          {23, false, 5}, {24, false, 0}, {25, false, 6}, {31, false, 6}, {32, false, 0},
                          {98, false, 0}};
    for (const Case& c : cases) {
        profile()->setIsFirstTime(c.firstRun);
        profile()->setCurChapterLvl(static_cast<int8_t>(c.floor));
        EXPECT_EQ(KORGiftManager::getGiftIdByCurCh(), c.expected) << "floor " << c.floor;
    }
}

TEST_F(GiftRules, FloorPackIsOfferedWhileItsEquipmentIsMissing) {
    pastFirstGame();
    struct Case {
        int floor;
        std::function<void(ZDEncrypt*)> owned;
        int expectedPack;  // -1: none
    };
    // Pack 0 holds a character and a weapon and is offered until both are owned, so having one of
    // them is not enough. The later packs go with a single item, such as weapon 5 for floor index
    // 14.
    const Case cases[] = {
        {1, [](ZDEncrypt*) {}, 0},
        {3, [](ZDEncrypt* p) { p->setIsUnCharById(1, true); }, 0},
        {6, [](ZDEncrypt* p) { p->setIsUnWeaponById(1, true); }, 0},
        {4, [](ZDEncrypt* p) { p->setIsUnCharById(1, true); p->setIsUnWeaponById(1, true); }, -1},
        {7, [](ZDEncrypt*) {}, -1},
        {8, [](ZDEncrypt*) {}, 2},
        {14, [](ZDEncrypt* p) { p->setIsUnWeaponById(5, true); }, -1},
        {15, [](ZDEncrypt*) {}, -1},
        {16, [](ZDEncrypt*) {}, -1},
        {20, [](ZDEncrypt*) {}, 4},
        {23, [](ZDEncrypt* p) { p->setIsUnSheildById(3, true); }, -1},
        {24, [](ZDEncrypt*) {}, -1},
        {28, [](ZDEncrypt*) {}, 5},
        {31, [](ZDEncrypt* p) { p->setIsUnCharById(4, true); }, -1},
        {0, [](ZDEncrypt*) {}, -1},
    };
    for (const Case& c : cases) {
        // Unlocked items would carry over to the next case and hide its pack, so each one starts
        // from a new profile.
        freshProfile();
        pastFirstGame();
        c.owned(profile());
        profile()->setCurChapterLvl(static_cast<int8_t>(c.floor));
        KORFgGiftBase* gift = KORGiftManager::getGiftByCurChapter();
        EXPECT_EQ(packOf(gift), c.expectedPack) << "floor " << c.floor;
    }
}

TEST_F(GiftRules, FirstBattleOfANewGameBringsTheFreeFirstGamePack) {
    ASSERT_TRUE(profile()->getIsFirstTime());
    KORFgGiftBase* gift = KORGiftManager::getGiftByCurChapter();
    EXPECT_EQ(packOf(gift), KORGiftManager::kFirstGamePack);
    // The flag goes only once the player has closed the pack.
    EXPECT_TRUE(profile()->getIsFirstTime());
}

TEST_F(GiftRules, CurrentFloorPackHoldsTheKindAsked) {
    pastFirstGame();
    struct Case {
        int floor;
        int kind;
        bool expected;
    };
    // Kinds are 0 for shield, 1 for weapon and 2 for character. The pack at floor index 2 holds a
    // weapon and a character, hence true for 1 and 2 and false for 0; at 7 and 0 there is no pack
    // to hold anything.
    const Case cases[] = {{2, 2, true},  {2, 1, true},  {2, 0, false}, {2, 3, false}, {10, 1, true},
                          {10, 2, false}, {18, 0, true}, {26, 2, true}, {26, 0, false}, {7, 1, false},
                          {0, 2, false}};
    for (const Case& c : cases) {
        profile()->setCurChapterLvl(static_cast<int8_t>(c.floor));
        EXPECT_EQ(KORGiftManager::getIsContainCurItem(c.kind), c.expected) << c.floor << " kind " << c.kind;
    }
    profile()->setCurChapterLvl(2);
    profile()->setIsUnCharById(1, true);
    profile()->setIsUnWeaponById(1, true);
    EXPECT_FALSE(KORGiftManager::getIsContainCurItem(2)) << "a pack already owned is not shown";
}

TEST_F(GiftRules, GrantingEachPackChangesTheProfileAndSavesIt) {
    // Gold, diamonds and tools are what the pack adds, while the last three are the items in use
    // afterwards; 0 there means the first item stayed in use.
    struct Expected {
        int pack;
        int gold, diamonds;
        std::array<int, 4> tools;
        int character, weapon, shield;  // in use afterwards
    };
    const Expected cases[] = {
        {0, 4000, 0, {0, 0, 0, 0}, 1, 1, 0},  {2, 0, 20, {0, 0, 0, 0}, 0, 5, 0},
        {4, 0, 20, {0, 0, 0, 0}, 0, 0, 3},    {5, 0, 20, {0, 0, 0, 0}, 4, 0, 0},
        {6, 1000, 0, {2, 2, 2, 0}, 0, 0, 0},  {7, 0, 10, {1, 0, 1, 1}, 0, 0, 0},
        {8, 0, 0, {2, 0, 2, 2}, 0, 0, 0},     {9, 0, 0, {0, 1, 0, 5}, 0, 0, 0},
        {10, 1000, 0, {1, 0, 0, 1}, 0, 0, 0},
    };
    for (const Expected& c : cases) {
        freshProfile();
        // Starting amounts above zero tell adding from overwriting: pack 0 must leave 4100 gold,
        // not 4000.
        profile()->setGoldCount(100);
        profile()->setDiamondCount(5);
        profile()->setToolCountById(1, 3);
        KORGiftManager::updateByGiftId(c.pack);
        const ProfileRecord saved = savedRecord();
        EXPECT_EQ(saved.goldCount, 100 + c.gold) << "pack " << c.pack;
        EXPECT_EQ(saved.diamondCount, 5 + c.diamonds) << "pack " << c.pack;
        // Tool 1 starts at 3, so pack 6 with its two must bring it to 5.
        for (int tool = 0; tool < 4; ++tool)
            EXPECT_EQ(profile()->getToolCountById(tool), c.tools[tool] + (tool == 1 ? 3 : 0))
                << "pack " << c.pack << " tool " << tool;
        EXPECT_EQ(saved.character.current, c.character) << "pack " << c.pack;
        EXPECT_EQ(saved.weapon.current, c.weapon) << "pack " << c.pack;
        EXPECT_EQ(saved.shield.current, c.shield) << "pack " << c.pack;
        // An item in use has to be unlocked as well; a pack that only switched to it would fail
        // here.
        EXPECT_TRUE(saved.character.unlocked[c.character]);
        EXPECT_TRUE(saved.weapon.unlocked[c.weapon]);
        EXPECT_TRUE(saved.shield.unlocked[c.shield]);
    }
}

// Levels count from 0 and the top depends on the item: id 0 ends at 19, character 2 at 29 and id 3
// at 39. A raise from 17 therefore stops at 19 instead of reaching 20, while 25 for weapon 1 gets
// its full three and becomes 28.
TEST_F(GiftRules, ThreeLevelRaiseStopsAtTheTopLevel) {
    struct Case {
        int kind, id, level, expected;
    };
    const Case cases[] = {{0, 0, 0, 3},   {0, 0, 17, 19}, {0, 0, 19, 19}, {0, 3, 38, 39}, {1, 3, 38, 39},
                          {1, 1, 25, 28}, {1, 6, 39, 39}, {2, 2, 27, 29}, {2, 4, 10, 13}, {2, 0, 16, 19}};
    for (const Case& c : cases) {
        switch (c.kind) {
            case 0: profile()->setSheildLVLById(c.id, static_cast<int8_t>(c.level)); break;
            case 1: profile()->setWeaponLVLById(c.id, static_cast<int8_t>(c.level)); break;
            default: profile()->setCharLVLById(c.id, static_cast<int8_t>(c.level)); break;
        }
        KORGiftManager::updateCurEquipItem(c.kind, c.id);
        const ProfileRecord saved = savedRecord();
        // Has to pick the slots by the same kind numbers as the switch above, or the check would
        // read an item that was not raised.
        const ItemSlots& slots = c.kind == 0 ? saved.shield : c.kind == 1 ? saved.weapon : saved.character;
        EXPECT_EQ(slots.level[c.id], c.expected) << c.kind << "/" << c.id << " from " << c.level;
    }
}

TEST_F(GiftRules, UpgradeOfferAfterAPassedFloorFollowsTheLastOffer) {
    struct Step {
        int floor;
        int expectedKind;  // -1: none
    };
    // The answer depends on the offer before it as well as on the floor. Index 7 brings kind 0
    // after an offer at 5 or 6 but nothing as a first step, and index 8 brings kind 1 in the third
    // run but nothing right after the offer at 6 in the fourth.
    const std::vector<std::vector<Step>> runs = {
        {{0, -1}, {3, -1}, {5, 2}, {6, 1}, {7, 0}, {9, 2}},
        {{5, 2}, {7, 0}, {9, 2}},
        {{7, -1}, {8, 1}, {10, -1}, {11, 0}, {13, 2}, {17, 0}, {19, -1}},
        {{4, 1}, {5, 2}, {6, 1}, {8, -1}},
    };
    for (const std::vector<Step>& run : runs) {
        // Starts the run as if nothing had been offered yet; within a run the value must be left
        // to build up.
        KORGiftManager::m_iLastUpdateId = 0;
        for (const Step& step : run) {
            profile()->setCurChapterLvl(static_cast<int8_t>(step.floor));
            auto* offer = dynamic_cast<KORFgGiftUpdate*>(KORGiftManager::getUpdateCurItem());
            EXPECT_EQ(offer ? offer->getKind() : -1, step.expectedKind) << "floor " << step.floor;
        }
    }
}

TEST_F(GiftRules, UpgradeOfferCarriesTheItemInUseAndIsWithdrawnAtItsTop) {
    // The weapon is unlocked and put in use first, so the offer has to name item 3 rather than the
    // first weapon.
    profile()->setIsUnWeaponById(3, true);
    profile()->setCurWeapon(3);
    profile()->setWeaponLVLById(3, 12);
    profile()->setCurChapterLvl(6);
    auto* offer = dynamic_cast<KORFgGiftUpdate*>(KORGiftManager::getUpdateCurItem());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getItemId(), 3);
    EXPECT_EQ(offer->getLevel(), 12);

    // Forgets the weapon offer above, so that the level alone can be the reason for the null
    // below.
    KORGiftManager::m_iLastUpdateId = 0;
    // Floor index 5 would offer the character in use, and 19 is the last level character 0 can
    // have.
    profile()->setCharLVLById(0, 19);
    profile()->setCurChapterLvl(5);
    EXPECT_EQ(KORGiftManager::getUpdateCurItem(), nullptr) << "character 0 is at its 20th level";
    EXPECT_EQ(KORGiftManager::m_iLastUpdateId, 0) << "a withdrawn offer is no offer";
}

TEST_F(GiftRules, FreePacksAskTheirFlagsWithoutClearingThem) {
    runEmptyScene();
    // The argument is a floor index: 0 asks for the first-game pack and 2 for the third-floor one,
    // while 1 and 3 have no free pack.
    EXPECT_EQ(packOf(KORGiftManager::getFreeGift(0)), KORGiftManager::kFirstGamePack);
    EXPECT_EQ(packOf(KORGiftManager::getFreeGift(2)), KORGiftManager::kThirdFloorPack);
    EXPECT_EQ(KORGiftManager::getFreeGift(3), nullptr);
    EXPECT_EQ(KORGiftManager::getFreeGift(1), nullptr);
    const ProfileRecord saved = savedRecord();
    EXPECT_TRUE(saved.isFirstTime);
    EXPECT_TRUE(saved.isFirstEnterCh3);

    pastFirstGame();
    EXPECT_EQ(KORGiftManager::getFreeGift(0), nullptr);
    // The third-floor flag alone does not decide: it is still set, yet with the first game over
    // this profile gets no pack.
    ASSERT_TRUE(profile()->getIsFirstEnterCh3());
    EXPECT_EQ(KORGiftManager::getFreeGift(2), nullptr);
}

TEST_F(GiftRules, ThirdFloorPackWaitsWhileAnotherOverlayIsOpen) {
    for (int tag : {kor_layout::kOverlayTag, kor_layout::kPauseTag}) {
        engine::Scene* scene = runEmptyScene();
        engine::ColorLayer* other = engine::ColorLayer::create({0, 0, 0, 100}, 800, 480);
        // The tag serves as drawing order and as tag; the tag is what makes the layer count as an
        // open overlay.
        scene->addChild(other, tag, tag);
        EXPECT_EQ(KORGiftManager::getFreeGift(2), nullptr) << "tag " << tag;
        other->removeFromParent();
        // The same question gets its pack once the layer is gone, so the refusal was a delay and
        // used nothing up.
        EXPECT_EQ(packOf(KORGiftManager::getFreeGift(2)), KORGiftManager::kThirdFloorPack) << "tag " << tag;
    }
    EXPECT_TRUE(savedRecord().isFirstEnterCh3);
}

TEST_F(GiftRules, EveryOverlayCarriesTheOverlayTag) {
    // Functions rather than finished overlays, so that one is made only when its turn in the loop
    // comes.
    const std::vector<std::pair<std::string, std::function<KORFgGiftBase*()>>> makers = {
        {"first game", [] { return KORGiftManager::getFreeGift(0); }},
        {"exit", [] { return KORGiftManager::getExitGift(); }},
        {"tools", [] { return KORGiftManager::getToolLayer(false); }},
        {"bombs", [] { return KORGiftManager::getToolLayer(true); }},
        {"stamina", [] { return KORGiftManager::getManualLayer(); }},
        {"gold", [] { return KORGiftManager::getGoldLayer(); }},
        {"bullets", [] { return KORGiftManager::getBulletLayer(); }},
        {"floor", [] { return KORGiftManager::giftById(1); }},
        {"upgrade", [] { return KORFgGiftUpdate::create(0, 0, 0); }},
    };
    for (const auto& [name, make] : makers) {
        KORFgGiftBase* overlay = make();
        ASSERT_NE(overlay, nullptr) << name;
        // The shared tag is how the third-floor pack notices that something is already open; an
        // overlay without it could be covered by a second one.
        EXPECT_EQ(overlay->getTag(), kor_layout::kOverlayTag) << name;
        EXPECT_FALSE(overlay->isCloseOnOutsideTap()) << name;
    }
}

TEST_F(GiftRules, StaminaGiftFillsToThirtyAndNeverTakesAway) {
    struct Case {
        int before, after;
    };
    // 29 and 30 lie on either side of the limit, and 42 shows that an amount above it is kept, not
    // cut down to 30.
    for (const Case c : {Case{0, 30}, Case{3, 30}, Case{29, 30}, Case{30, 30}, Case{42, 42}}) {
        profile()->setManualCount(c.before);
        KORGiftManager::updateManual(30);
        EXPECT_EQ(savedRecord().manualCount, c.after) << "from " << c.before;
    }
}

}  // namespace
