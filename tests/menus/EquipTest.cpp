/*
 * Opens the KORSceneEquip hub over a prepared profile, taps its buttons as a player would, and
 * compares the profile, the row widgets and the running scene with what should follow. The profile
 * is a shared singleton: a test marks friends in it before the scene is opened, because the list
 * is expected to show them at once. Row widgets are reached by tag through the list, never by
 * position on screen. A change of scene is checked one frame after the tap, while an overlay is
 * looked up as a child of the hub.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "battle/KORSceneGame.h"
#include "common/KORFgShop.h"
#include "common/KORLayout.h"
#include "engine/platform/WallClock.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBox.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "menus/KORSceneUpdate.h"
#include "profile/ProfileRecord.h"
#include "profile/Robot.h"
#include "profile/ZDEncrypt.h"

namespace {

class EquipTest : public menutest::MenuSceneTest {
protected:
    // Clearing the friend flags leaves the own row as the sole entry, so a test can count rows
    // exactly: three friends added make four.
    EquipTest() {
        menutest::makeReturningPlayer(profile());
        for (int i = 0; i < ProfileRecord::kRobots; ++i) profile()->setIsFriendById(i, false);
    }
    KORSceneEquip* open() {
        KORSceneEquip* scene = KORSceneEquip::create();
        h.runScene(scene);
        // Full stamina and a fresh countdown, so entering changes nothing.
        return scene;
    }
    // The first robot on `floor`; -1 when the roster has none.
    static int robotOnFloor(int floor) {
        // A roster id is one higher than the index the friend and gift flags take: a robot with id
        // 13 is flagged at 12.
        for (const Robot& robot : robotRoster())
            if (robot.floor == floor) return robot.id - 1;
        return -1;
    }
    // Goes from list item to background to tagged part and gives null as soon as a step is
    // missing. The background is the parent of the other parts, so its own tag is answered before
    // the child lookup.
    engine::Node* rowPart(KORSceneEquip* scene, int row, int tag) {
        engine::Widget* item = scene->getRankList()->getItem(static_cast<size_t>(row));
        engine::Node* background = item ? item->getChildByTag(KORSceneEquip::kRowBgTag) : nullptr;
        if (tag == KORSceneEquip::kRowBgTag) return background;
        return background ? background->getChildByTag(tag) : nullptr;
    }
    engine::Button* giftOf(KORSceneEquip* scene, int row) {
        return dynamic_cast<engine::Button*>(rowPart(scene, row, KORSceneEquip::kRowGiftTag));
    }
    // A missing row or label reads as an empty string, so a wrong list fails the comparison with
    // "14 F" instead of crashing.
    std::string floorOf(KORSceneEquip* scene, int row) {
        auto* text = dynamic_cast<engine::TextBox*>(rowPart(scene, row, KORSceneEquip::kRowFloorTag));
        return text ? text->getString() : "";
    }
    // Stamina comes back with elapsed time, so the amount is set together with a full countdown of
    // 300 seconds that starts now; otherwise points could be added on top of the number a test
    // relies on.
    void setStamina(int stamina) {
        profile()->setManualCount(stamina);
        profile()->setLastManualCnt(300);
        profile()->setLastManualTime(static_cast<uint32_t>(engine::WallClock::now()));
    }
};

TEST_F(EquipTest, WithoutFriendsTheListHoldsTheGrayOwnRow) {
    KORSceneEquip* scene = open();
    ASSERT_EQ(scene->getRankEntries().size(), 1u);
    // The own entry is recognised by its address, not by its contents.
    EXPECT_EQ(scene->getRankEntries()[0], &KORSceneEquip::ownEntry());
    auto* background = dynamic_cast<engine::ImageView*>(rowPart(scene, 0, KORSceneEquip::kRowBgTag));
    ASSERT_NE(background, nullptr);
    // White is the neutral tint, so any other colour means the row picture is shaded.
    EXPECT_NE(background->getColor(), (engine::Rgb{255, 255, 255}));
    EXPECT_EQ(giftOf(scene, 0)->getNormalPictureName(), KORSceneEquip::kOwnGiftPicture);
    auto* name = dynamic_cast<engine::TextBox*>(rowPart(scene, 0, KORSceneEquip::kRowNameTag));
    EXPECT_EQ(name->getString(), profile()->getUsername());
}

TEST_F(EquipTest, RowsGoByFloorHighestFirst) {
    profile()->setCurChapterLvl(9);  // shown as floor 10
    // The own floor 10 lies between 12 and 6, so the own row has to be sorted in among the
    // friends; adding it first or last would fail.
    const int floors[] = {6, 12, 14};
    for (int floor : floors) {
        const int robot = robotOnFloor(floor);
        ASSERT_GE(robot, 0) << floor;
        profile()->setIsFriendById(robot, true);
    }
    KORSceneEquip* scene = open();
    ASSERT_EQ(scene->getRankEntries().size(), 4u);
    EXPECT_EQ(floorOf(scene, 0), "14 F");
    EXPECT_EQ(floorOf(scene, 1), "12 F");
    EXPECT_EQ(floorOf(scene, 2), "10 F");
    EXPECT_EQ(floorOf(scene, 3), "6 F");
    EXPECT_EQ(scene->getRankEntries()[2], &KORSceneEquip::ownEntry());
    // The medal is found as the background's first child, so the order in which a row adds its
    // parts matters here.
    auto* medal = dynamic_cast<engine::ImageView*>(rowPart(scene, 2, KORSceneEquip::kRowBgTag)->getChildren()[0]);
    EXPECT_EQ(medal->getPictureName(), "tubiao3-zhuangbeijiemian.png");
    // The fourth row shows its rank instead of a medal.
    auto* fourth = dynamic_cast<engine::ImageView*>(rowPart(scene, 3, KORSceneEquip::kRowBgTag)->getChildren()[0]);
    EXPECT_EQ(fourth->getOpacity(), 0);
    auto* rank = dynamic_cast<engine::TextBox*>(fourth->getChildren().at(0));
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->getString(), "4");
}

TEST_F(EquipTest, AGiftCostsOneStaminaOncePerDay) {
    const int robot = robotOnFloor(12);
    profile()->setIsFriendById(robot, true);
    setStamina(10);
    KORSceneEquip* scene = open();
    // With one friend there are two rows, and the friend's is whichever one is not the player's
    // own.
    const int row = scene->getRankEntries()[0] == &KORSceneEquip::ownEntry() ? 1 : 0;
    tapNode(giftOf(scene, row));
    EXPECT_EQ(profile()->getManualCount(), 9);
    EXPECT_TRUE(profile()->getIsSendGiftById(robot));
    EXPECT_EQ(giftOf(scene, row)->getNormalPictureName(), KORSceneEquip::kSentGiftPicture);
    EXPECT_EQ(scene->getManualLabel()->getString(), "9/30");
    // The button is looked up again, as the first tap changed its picture. The second tap must
    // leave stamina at 9, not 8.
    tapNode(giftOf(scene, row));
    EXPECT_EQ(profile()->getManualCount(), 9);
}

TEST_F(EquipTest, AGiftWithoutStaminaOpensTheStaminaOfferAndSendsNothing) {
    const int robot = robotOnFloor(12);
    profile()->setIsFriendById(robot, true);
    KORSceneEquip* scene = open();
    // Emptied only after the hub is running, so the scene is opened with the earlier amount and
    // the tap is the first to meet zero.
    setStamina(0);
    const int row = scene->getRankEntries()[0] == &KORSceneEquip::ownEntry() ? 1 : 0;
    tapNode(giftOf(scene, row));
    EXPECT_FALSE(profile()->getIsSendGiftById(robot));
    // The stamina offer fills up to 30 as it opens, then closes itself.
    h.step(2);
    EXPECT_EQ(profile()->getManualCount(), 30);
    EXPECT_EQ(scene->getManualLabel()->getString(), "30/30");
    EXPECT_EQ(scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
    // Filling up must not send the refused gift afterwards; the player has to tap again.
    EXPECT_FALSE(profile()->getIsSendGiftById(robot));
}

TEST_F(EquipTest, TheOwnRowAndAMissingSelectionSendNothing) {
    profile()->setIsFriendById(robotOnFloor(12), true);
    setStamina(10);
    KORSceneEquip* scene = open();
    // Nothing selected yet: the handler finds no row.
    scene->giftButton(giftOf(scene, 0), engine::TouchPhase::Ended);
    EXPECT_EQ(profile()->getManualCount(), 10);
    // The player's own row, whose id reads -1 as a signed byte.
    const int own = scene->getRankEntries()[0] == &KORSceneEquip::ownEntry() ? 0 : 1;
    tapNode(giftOf(scene, own));
    EXPECT_EQ(profile()->getManualCount(), 10);
    EXPECT_EQ(giftOf(scene, own)->getNormalPictureName(), KORSceneEquip::kOwnGiftPicture);
}

// `left` is the stamina after the tap and one frame: 12 becomes 7, 4 is filled to 30, and an
// endless player at 0 stays at 0.
struct PlayCase {
    int stamina;
    bool endless;
    bool starts;
    int left;
};

TEST_F(EquipTest, PlayChargesFiveStaminaUnlessEndless) {
    // With 4 the stamina offer fills up to 30 instead of starting the floor.
    const PlayCase cases[] = {{5, false, true, 0}, {4, false, false, 30}, {0, true, true, 0}, {12, false, true, 7}};
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.stamina);
        profile()->setIsEndlessManual(c.endless);
        // Opened anew for each case, since an earlier one may have replaced the hub with a battle.
        // Stamina is set after opening, so the tap meets exactly the case's amount.
        KORSceneEquip* scene = open();
        setStamina(c.stamina);
        tapNode(scene->getButton(KORSceneEquip::kPlayTag));
        h.step();
        EXPECT_EQ(profile()->getManualCount(), c.left);
        // The cast gives null for any other scene, so one comparison covers both the started and
        // the refused case.
        EXPECT_EQ(dynamic_cast<KORSceneGame*>(h.stage().getRunningScene()) != nullptr, c.starts);
        if (!c.starts) {
            EXPECT_EQ(h.stage().getRunningScene(), scene);
        }
    }
}

TEST_F(EquipTest, ButtonsLeadToTheirScenes) {
    // The three tags double as the mode of the scene they open, which is why one value serves for
    // the tap and for the check.
    for (int mode : {KORSceneEquip::kShieldTag, KORSceneEquip::kWeaponTag, KORSceneEquip::kCharacterTag}) {
        KORSceneEquip* scene = open();
        tapNode(scene->getButton(mode));
        h.step();
        auto* update = dynamic_cast<KORSceneUpdate*>(h.stage().getRunningScene());
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->getMode(), mode);
    }
    KORSceneEquip* scene = open();
    tapNode(scene->getButton(KORSceneEquip::kShopTag));
    // The shop is an overlay on the hub and not a new scene, so it is there right after the tap,
    // without a frame in between.
    auto* shop = dynamic_cast<KORFgShop*>(scene->getChildByTag(kor_layout::kOverlayTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getSelectedTab(), KORFgShop::kTabDiamond);
    // The shop lies over the hub; with it gone, the next tap is meant for the back button alone.
    shop->removeFromParent();
    tapNode(scene->getButton(KORSceneEquip::kBackTag));
    h.step();
    EXPECT_NE(dynamic_cast<KORSceneMain*>(h.stage().getRunningScene()), nullptr);
}

}  // namespace
