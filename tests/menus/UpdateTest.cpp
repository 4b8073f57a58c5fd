/*
 * Checks the upgrade scene: its price table, paying for upgrades, buying and equipping items, row
 * selection, stat bars and the play button. The tests prepare the profile, open the scene in one
 * mode, tap its nodes and then compare the profile with the labels and row parts shown. When the
 * player cannot pay, an overlay appears under a shared tag, and the tests look there for the shop.
 * Levels are stored from 0 but shown from 1.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "battle/KORSceneGame.h"
#include "common/KORFgShop.h"
#include "common/KORLayout.h"
#include "common/KORProgressBar.h"
#include "engine/platform/WallClock.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBox.h"
#include "menus/KORFgGiftUpdate.h"
#include "menus/KORSceneUpdate.h"
#include "menus/KORUpgradeRow.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"

namespace {

// Rook, character 0, has 20 levels; raising him from level 1 to 2 costs 300 gold.
constexpr int kRookLevels = 20;
constexpr int kRookFirstPrice = 300;

class UpdateTest : public menutest::MenuSceneTest {
protected:
    // Prepares the profile before a test body runs, so each test only sets the values it depends
    // on.
    UpdateTest() { menutest::makeReturningPlayer(profile()); }
    KORSceneUpdate* open(int mode) {
        KORSceneUpdate* scene = KORSceneUpdate::create(mode);
        h.runScene(scene);
        return scene;
    }
    // A row's button is a child of the list item, while its level, badge and lock are children of
    // that button. Asking for the button tag therefore stops one level earlier. A missing row or
    // button gives null.
    engine::Node* rowPart(KORSceneUpdate* scene, int id, int tag) {
        engine::Widget* row = scene->getListView()->getItem(static_cast<size_t>(id));
        engine::Node* button = row ? row->getChildByTag(KORUpgradeRow::kRowButtonTag) : nullptr;
        if (tag == KORUpgradeRow::kRowButtonTag) return button;
        return button ? button->getChildByTag(tag) : nullptr;
    }
    // A missing label gives an empty string, so the comparison fails instead of dereferencing
    // null.
    std::string rowLevel(KORSceneUpdate* scene, int id) {
        auto* text = dynamic_cast<engine::TextBox*>(rowPart(scene, id, KORUpgradeRow::kRowLevelTag));
        return text ? text->getString() : "";
    }
    // Null means either no overlay or an overlay of another type, so a test that expects nothing
    // at all must also check the tag itself.
    KORFgShop* openShop(KORSceneUpdate* scene) {
        return dynamic_cast<KORFgShop*>(scene->getChildByTag(kor_layout::kOverlayTag));
    }
};

TEST(UpdatePrices, BuyingPricesByKindAndId) {
    struct Case {
        int mode, id, currency, amount;
    };
    // Columns are mode, id, currency and amount. Currency 1 is diamonds: {2, 1, 1, 40} is the 40
    // diamonds character 1 costs in the purchase test below. Id 0 is free in all three modes. The
    // rows cover every id, 4 + 7 + 5, matching the item counts checked after the loop.
    const Case cases[] = {
        {0, 0, 0, 0},   {0, 1, 0, 100000}, {0, 2, 1, 70},  {0, 3, 1, 100}, {1, 0, 0, 0},   {1, 1, 0, 200000},
        {1, 2, 1, 50},  {1, 3, 1, 70},     {1, 4, 1, 80},  {1, 5, 1, 100}, {1, 6, 1, 120}, {2, 0, 0, 0},
        {2, 1, 1, 40},  {2, 2, 1, 50},     {2, 3, 1, 70},  {2, 4, 1, 100},
    };
    for (const Case& c : cases) {
        const KORSceneUpdate::Price price = KORSceneUpdate::buyingPrice(c.mode, c.id);
        EXPECT_EQ(price.currency, c.currency) << c.mode << " " << c.id;
        EXPECT_EQ(price.amount, c.amount) << c.mode << " " << c.id;
    }
    EXPECT_EQ(KORSceneUpdate::itemCount(0), 4);
    EXPECT_EQ(KORSceneUpdate::itemCount(1), 7);
    EXPECT_EQ(KORSceneUpdate::itemCount(2), 5);
}

TEST_F(UpdateTest, UpgradingPaysTheNextLevelsPriceAndRaisesTheLevel) {
    // One gold short: 299 against a price of 300.
    profile()->setGoldCount(kRookFirstPrice - 1);
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeCharacter);
    EXPECT_EQ(scene->getPriceLabel()->getString(), std::to_string(kRookFirstPrice));
    EXPECT_TRUE(scene->getPriceIcon()->isVisible());
    tapNode(scene->getUpdateItem());
    // The refused upgrade leaves stored level 0, which the row shows as "1 lvl".
    EXPECT_EQ(profile()->getCharLVLById(0), 0);
    EXPECT_EQ(rowLevel(scene, 0), "1 lvl");
    EXPECT_EQ(profile()->getGoldCount(), kRookFirstPrice - 1);
    // Short of gold: the gold offer, which gives its 16000 as it opens and closes itself.
    h.step(2);
    EXPECT_EQ(openShop(scene), nullptr);
    EXPECT_EQ(scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
    // 299 + 16000 = 16299, so the refused upgrade took nothing and the gift was added once.
    EXPECT_EQ(profile()->getGoldCount(), kRookFirstPrice - 1 + KORFgGiftUpdate::kGoldGift);
    EXPECT_EQ(scene->getGoldLabel()->getString(), std::to_string(kRookFirstPrice - 1 + KORFgGiftUpdate::kGoldGift));

    // Replaces the gifted gold with the exact price, so ending at 0 shows that 300 was charged and
    // that an equal balance is enough.
    profile()->setGoldCount(kRookFirstPrice);
    tapNode(scene->getUpdateItem());
    EXPECT_EQ(profile()->getCharLVLById(0), 1);
    EXPECT_EQ(profile()->getGoldCount(), 0);
    EXPECT_EQ(rowLevel(scene, 0), "2 lvl");
    EXPECT_EQ(scene->getLevelLabel()->getString(), "2");
    EXPECT_EQ(scene->getGoldLabel()->getString(), "0");
    // The test clears no recorded sounds, so the count covers both the refused and the paid tap.
    EXPECT_EQ(effectCount(ZDAudio::getSndPath(7, "ogg")), 2u);
}

TEST_F(UpdateTest, TheTopLevelShowsNoPriceAndStoresItsFlag) {
    // Levels count from 0, so the last of 20 is stored as 19.
    profile()->setCharLVLById(0, kRookLevels - 1);
    // Plenty of gold, so a refusal below cannot come from a lack of it.
    profile()->setGoldCount(1000000);
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeCharacter);
    EXPECT_TRUE(profile()->getIsTopCharById(0));
    EXPECT_FALSE(scene->getUpdateItem()->isEnabled());
    EXPECT_FALSE(scene->getPriceLabel()->isVisible());
    EXPECT_FALSE(scene->getPriceIcon()->isVisible());
    // An upgrade whose next level has no record raises nothing, whatever the flags say.
    profile()->setIsTopCharById(0, false);
    // Called directly because the disabled button would not deliver a tap. With the flag cleared,
    // the missing record for level 20 is what has to stop the upgrade.
    scene->updateCallback(nullptr);
    EXPECT_EQ(profile()->getCharLVLById(0), kRookLevels - 1);
    EXPECT_EQ(profile()->getGoldCount(), 1000000);
}

TEST_F(UpdateTest, BuyingACharacterTakesItsDiamondsAndEquipsIt) {
    // One diamond less than the character's price of 40.
    profile()->setDiamondCount(39);
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeCharacter);
    // Selecting a locked row only shows the item and its price; the purchase goes through the
    // equip button.
    tapNode(rowPart(scene, 1, KORUpgradeRow::kRowButtonTag));
    EXPECT_EQ(scene->getShownItem(), 1);
    EXPECT_EQ(scene->getPriceCaption()->getString(), "Price");
    EXPECT_EQ(scene->getPriceLabel()->getString(), "40");
    tapNode(scene->getEquipItem());
    KORFgShop* shop = openShop(scene);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getSelectedTab(), KORFgShop::kTabDiamond);
    EXPECT_FALSE(profile()->getIsUnCharById(1));
    // Takes the shop away so that the second attempt starts from the scene alone.
    shop->removeFromParent();

    profile()->setDiamondCount(40);
    auto* head = dynamic_cast<engine::ImageMenuItem*>(scene->getHeadItem());
    // Kept only to compare addresses later; the old image is not used again, as the scene may have
    // released it.
    const engine::Node* headBefore = head->getNormalImage();
    tapNode(scene->getEquipItem());
    EXPECT_EQ(profile()->getDiamondCount(), 0);
    EXPECT_TRUE(profile()->getIsUnCharById(1));
    EXPECT_EQ(profile()->getCurCharacter(), 1);
    EXPECT_NE(head->getNormalImage(), headBefore);
    // The badge moves from the old character to the new one and the lock disappears. The caption
    // then turns from "Price" to "Upgrade", because an owned item can only be upgraded.
    EXPECT_TRUE(rowPart(scene, 1, KORUpgradeRow::kRowBadgeTag)->isVisible());
    EXPECT_FALSE(rowPart(scene, 0, KORUpgradeRow::kRowBadgeTag)->isVisible());
    EXPECT_FALSE(rowPart(scene, 1, KORUpgradeRow::kRowLockTag)->isVisible());
    EXPECT_EQ(scene->getPriceCaption()->getString(), "Upgrade");
}

TEST_F(UpdateTest, TheShownRowOnlyClicksAndNoSelectionChangesNothing) {
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeSheild);
    // No row selected yet.
    scene->seletedItemEvent(scene->getListView(), engine::ListViewEvent::SelectionEnded);
    // The event arrived without a selected row, so the shown item must stay the first one.
    EXPECT_EQ(scene->getShownItem(), 0);
    // Drops earlier sounds, so the next check proves that the tap made exactly one.
    h.audio().clearCalls();
    tapNode(rowPart(scene, 0, KORUpgradeRow::kRowButtonTag));
    EXPECT_EQ(h.audio().playedEffects(), std::vector<std::string>{ZDAudio::getSndPath(5, "ogg")});
    EXPECT_EQ(scene->getShownItem(), 0);
    tapNode(rowPart(scene, 2, KORUpgradeRow::kRowButtonTag));
    EXPECT_EQ(scene->getShownItem(), 2);
    auto* shown = dynamic_cast<engine::Button*>(rowPart(scene, 2, KORUpgradeRow::kRowButtonTag));
    auto* left = dynamic_cast<engine::Button*>(rowPart(scene, 0, KORUpgradeRow::kRowButtonTag));
    // Both rows are checked because a selection has to repaint two buttons: the new one and the
    // one it leaves.
    EXPECT_EQ(shown->getNormalPictureName(), KORUpgradeRow::kShownRowPicture);
    EXPECT_EQ(left->getNormalPictureName(), KORUpgradeRow::kRowPicture);
    EXPECT_EQ(scene->getPriceLabel()->getString(), "70");
}

TEST_F(UpdateTest, AWeaponFromTheLowerHalfScrollsTheListDown) {
    // The weapon must be owned and equipped before the scene opens, since opening chooses the
    // shown row from it. Ids run from 0 to 6, so 5 lies in the lower half.
    profile()->setIsUnWeaponById(5, true);
    profile()->setCurWeapon(5);
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeWeapon);
    // Gives the list time to scroll before its offset is compared with the furthest one.
    h.stepSeconds(0.5);
    EXPECT_NEAR(scene->getListView()->getScrollOffset().y, scene->getListView()->getMaxScrollOffset().y, 0.5f);
    EXPECT_EQ(scene->getShownItem(), 5);
}

TEST_F(UpdateTest, BarsShowTheRecordAndTheTopLevel) {
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeSheild);
    h.stepSeconds(1.2);
    // Shield 0 reaches 150 of 400 at its top level.
    EXPECT_NEAR(scene->getBar(0)->getBoardBar()->getPercentage() / 100, 150 / 400.f, 1e-4);
    // getPercentage runs from 0 to 100, hence the division. 2000 of 4050 is about 0.494.
    EXPECT_NEAR(scene->getBar(1)->getBoardBar()->getPercentage() / 100, 2000 / 4050.f, 1e-4);
    // Only the first of the five stars is lit for shield 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->getStar(i)->isVisible(), i < 1) << i;
    EXPECT_GT(scene->getBar(0)->getPersent(), 0);
}

TEST_F(UpdateTest, PlayChargesFiveOrOpensTheStaminaTab) {
    KORSceneUpdate* scene = open(KORSceneUpdate::kModeWeapon);
    // One less than the 5 stamina that a game costs.
    profile()->setManualCount(4);
    tapNode(scene->getButton(KORSceneUpdate::kPlayTag));
    KORFgShop* shop = openShop(scene);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getSelectedTab(), KORFgShop::kTabManual);
    EXPECT_EQ(profile()->getManualCount(), 4);
    shop->removeFromParent();
    profile()->setManualCount(5);
    tapNode(scene->getButton(KORSceneUpdate::kPlayTag));
    // The scene change shows on the stage only after a further step.
    h.step();
    EXPECT_EQ(profile()->getManualCount(), 0);
    EXPECT_NE(dynamic_cast<KORSceneGame*>(h.stage().getRunningScene()), nullptr);
}

}  // namespace
