#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "common/KORFgShop.h"
#include "common/KORLayout.h"
#include "common/KORSceneBase.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDMenuItemImage.h"

namespace {

class ShopHostScene : public KORSceneBase {
public:
    static ShopHostScene* create() { return engine::makeAutoreleased<ShopHostScene>(); }
};

class ShopTest : public menutest::MenuSceneTest {
protected:
    KORFgShop* open(int tab) {
        m_scene = ShopHostScene::create();
        h.runScene(m_scene);
        KORSceneBase::openShop(tab);
        h.step();
        return dynamic_cast<KORFgShop*>(m_scene->getChildByTag(kor_layout::kOverlayTag));
    }
    struct Wallet {
        int diamonds, gold, stamina, tools[4];
        bool endless;
    };
    Wallet wallet() {
        Wallet w{profile()->getDiamondCount(), profile()->getGoldCount(), profile()->getManualCount(), {}, false};
        for (int i = 0; i < 4; ++i) w.tools[i] = profile()->getToolCountById(i);
        w.endless = profile()->getIsEndlessManual();
        return w;
    }
    ShopHostScene* m_scene = nullptr;
};

TEST_F(ShopTest, EveryOfferChargesAndGivesItsAmount) {
    struct Offer {
        int tab, row, diamondsPaid, diamondsGot, gold, stamina, tool;
    };
    const Offer offers[] = {
        {0, 0, 0, 20, 0, 0, -1},   {0, 1, 0, 40, 0, 0, -1},    {0, 2, 0, 85, 0, 0, -1},
        {0, 3, 0, 110, 0, 0, -1},  {1, 0, 10, 0, 1000, 0, -1}, {1, 1, 20, 0, 2500, 0, -1},
        {1, 2, 50, 0, 6000, 0, -1}, {1, 3, 80, 0, 10000, 0, -1}, {2, 0, 10, 0, 0, 0, 0},
        {2, 1, 20, 0, 0, 0, 1},    {2, 2, 30, 0, 0, 0, 2},     {2, 3, 30, 0, 0, 0, 3},
        {3, 0, 10, 0, 0, 5, -1},   {3, 1, 20, 0, 0, 10, -1},   {3, 2, 50, 0, 0, 30, -1},
    };
    KORFgShop* shop = open(0);
    ASSERT_NE(shop, nullptr);
    for (const Offer& offer : offers) {
        profile()->setDiamondCount(1000);
        shop->menuSelected(offer.tab);
        const Wallet before = wallet();
        shop->itemSelected(offer.row);
        const Wallet after = wallet();
        SCOPED_TRACE(testing::Message() << "tab " << offer.tab << " row " << offer.row);
        EXPECT_EQ(after.diamonds, before.diamonds - offer.diamondsPaid + offer.diamondsGot);
        EXPECT_EQ(after.gold, before.gold + offer.gold);
        EXPECT_EQ(after.stamina, before.stamina + offer.stamina);
        for (int tool = 0; tool < 4; ++tool) EXPECT_EQ(after.tools[tool], before.tools[tool] + (tool == offer.tool));
        EXPECT_EQ(shop->getSelectedTab(), offer.tab);
        EXPECT_EQ(m_scene->getDiamondLabel()->getString(), std::to_string(after.diamonds));
    }
}

TEST_F(ShopTest, TooFewDiamondsSwitchToTheDiamondTabAndChargeNothing) {
    profile()->setDiamondCount(9);
    KORFgShop* shop = open(1);
    const Wallet before = wallet();
    tapNode(shop->getBuyItem(0));
    EXPECT_EQ(shop->getSelectedTab(), 0);
    EXPECT_EQ(wallet().diamonds, before.diamonds);
    EXPECT_EQ(wallet().gold, before.gold);
    EXPECT_EQ(shop->getTabLabel(0)->getColor(), (engine::Rgb{255, 255, 255}));
    EXPECT_EQ(shop->getTabLabel(1)->getColor(), (engine::Rgb{0, 0, 0}));
    EXPECT_FALSE(shop->getPriceLabel(0)->isVisible());
    EXPECT_EQ(shop->getAmountLabel(0)->getString(), "X 20");
}

TEST_F(ShopTest, ABombWithExactlyItsPriceLeavesNoDiamonds) {
    profile()->setDiamondCount(30);
    KORFgShop* shop = open(2);
    const int bombs = profile()->getToolCountById(3);
    tapNode(shop->getBuyItem(3));
    EXPECT_EQ(profile()->getDiamondCount(), 0);
    EXPECT_EQ(profile()->getToolCountById(3), bombs + 1);
}

TEST_F(ShopTest, EndlessStaminaShowsItsTextAndEndsStaminaOffers) {
    profile()->setDiamondCount(700);
    KORFgShop* shop = open(3);
    profile()->setManualCount(12);
    EXPECT_EQ(shop->getAmountLabel(3)->getString(), "Endless");
    EXPECT_EQ(shop->getPriceLabel(3)->getString(), "X 680");
    shop->itemSelected(3);
    EXPECT_TRUE(profile()->getIsEndlessManual());
    EXPECT_EQ(profile()->getManualCount(), 12 + KORFgShop::kEndlessManual);
    EXPECT_EQ(profile()->getDiamondCount(), 20);
    EXPECT_EQ(m_scene->getManualLabel()->getString(), "Endless");
    shop->itemSelected(0);
    EXPECT_EQ(profile()->getDiamondCount(), 20);
    EXPECT_EQ(profile()->getManualCount(), 12 + KORFgShop::kEndlessManual);
}

TEST_F(ShopTest, RowsShowTheSelectedTabsTexts) {
    KORFgShop* shop = open(0);
    shop->menuSelected(1);
    EXPECT_EQ(shop->getAmountLabel(3)->getString(), "X 10000");
    EXPECT_EQ(shop->getPriceLabel(3)->getString(), "X 80");
    EXPECT_TRUE(shop->getPriceIcon(3)->isVisible());
    shop->menuSelected(2);
    EXPECT_EQ(shop->getAmountLabel(2)->getString(), "Freeze x1 (stops monsters 3 s)");
    EXPECT_EQ(shop->getPriceLabel(2)->getString(), "X 30");
    shop->menuSelected(3);
    EXPECT_EQ(shop->getAmountLabel(0)->getString(), "X 5");
}

TEST_F(ShopTest, TappingTheSelectedTabOnlyClicks) {
    KORFgShop* shop = open(3);
    const Wallet before = wallet();
    h.audio().clearCalls();
    tapNode(shop->getTabItem(3));
    EXPECT_EQ(shop->getSelectedTab(), 3);
    EXPECT_EQ(h.audio().playedEffects(), std::vector<std::string>{ZDAudio::getSndPath(5, "ogg")});
    EXPECT_EQ(wallet().diamonds, before.diamonds);
    tapNode(shop->getTabItem(1));
    EXPECT_EQ(shop->getSelectedTab(), 1);
}

TEST_F(ShopTest, AnOutsideTapClosesTheShopAndRefreshesTheTopBar) {
    KORFgShop* shop = open(0);
    profile()->setGoldCount(4321);
    const engine::Rect window = shop->getBgSprite()->getBoundingBox();
    h.tap({window.maxX() + 20, window.minY() + 5});
    h.step();
    EXPECT_EQ(m_scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
    EXPECT_EQ(m_scene->getGoldLabel()->getString(), "4321");
}

}  // namespace
