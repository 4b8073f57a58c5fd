/*
 * Drives the shop overlay inside a bare host scene and checks what each tab and row shows, charges
 * and gives. ShopTest::open runs the host scene, opens the shop on a tab and finds the overlay by
 * its tag; the tests then act through taps or direct calls and compare the profile before and
 * after. ShopLayoutTest repeats the opening at several window sizes and measures world-space boxes
 * instead of balances. The profile is the state shared by test and shop, so its values are set
 * before the action under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "common/KORFgShop.h"
#include "common/KORLayout.h"
#include "common/KORSceneBase.h"
#include "engine/render/FrameCatalog.h"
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
    explicit ShopTest(qmtest::HarnessOptions options = {}) : MenuSceneTest(options) {}
    KORFgShop* open(int tab) {
        // The scene must be running before openShop, which is given only a tab and no scene to
        // attach to.
        m_scene = ShopHostScene::create();
        h.runScene(m_scene);
        KORSceneBase::openShop(tab);
        h.step();
        // The cast gives null when the overlay is missing or is something other than the shop.
        return dynamic_cast<KORFgShop*>(m_scene->getChildByTag(kor_layout::kOverlayTag));
    }
    struct Wallet {
        int diamonds, gold, stamina, tools[4];
        bool endless;
    };
    Wallet wallet() {
        // The braces fill the fields by position, so their order must match the struct. The tools
        // start at zero and the loop then reads the four counts.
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
    // Row 3 of tab 3 is left out here because it gives endless stamina and has its own test. A
    // tool of -1 matches no index, so all four tool counts must stay put. For {1, 1, 20, 0, 2500,
    // 0, -1}, 1000 diamonds become 980 and gold rises by 2500.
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
        // Refilled for each offer, so no purchase depends on what earlier ones left; the dearest
        // offer here costs 80.
        profile()->setDiamondCount(1000);
        shop->menuSelected(offer.tab);
        // Taken after the tab switch, so the difference measures the purchase alone.
        const Wallet before = wallet();
        shop->itemSelected(offer.row);
        const Wallet after = wallet();
        SCOPED_TRACE(testing::Message() << "tab " << offer.tab << " row " << offer.row);
        EXPECT_EQ(after.diamonds, before.diamonds - offer.diamondsPaid + offer.diamondsGot);
        EXPECT_EQ(after.gold, before.gold + offer.gold);
        EXPECT_EQ(after.stamina, before.stamina + offer.stamina);
        // The comparison counts as 1 for the tool bought and 0 for the other three.
        for (int tool = 0; tool < 4; ++tool) EXPECT_EQ(after.tools[tool], before.tools[tool] + (tool == offer.tool));
        EXPECT_EQ(shop->getSelectedTab(), offer.tab);
        EXPECT_EQ(m_scene->getDiamondLabel()->getString(), std::to_string(after.diamonds));
    }
}

TEST_F(ShopTest, TooFewDiamondsSwitchToTheDiamondTabAndChargeNothing) {
    // One diamond less than the 10 that the first gold offer costs.
    profile()->setDiamondCount(9);
    KORFgShop* shop = open(1);
    const Wallet before = wallet();
    tapNode(shop->getBuyItem(0));
    EXPECT_EQ(shop->getSelectedTab(), 0);
    EXPECT_EQ(wallet().diamonds, before.diamonds);
    EXPECT_EQ(wallet().gold, before.gold);
    // The selected tab's label is white and the one just left is black, so both colours must
    // change with the switch.
    EXPECT_EQ(shop->getTabLabel(0)->getColor(), (engine::Rgb{255, 255, 255}));
    EXPECT_EQ(shop->getTabLabel(1)->getColor(), (engine::Rgb{0, 0, 0}));
    // Diamond offers cost no diamonds, so their rows hide the price. "X 20" is the first diamond
    // offer, which shows that the rows were refilled too.
    EXPECT_FALSE(shop->getPriceLabel(0)->isVisible());
    EXPECT_EQ(shop->getAmountLabel(0)->getString(), "X 20");
}

TEST_F(ShopTest, ABombWithExactlyItsPriceLeavesNoDiamonds) {
    // Equal to the bomb's price, so a check that demanded more than the price would refuse the
    // purchase.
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
    // A starting stamina other than zero shows that the endless offer adds kEndlessManual to the
    // count instead of replacing it.
    profile()->setManualCount(12);
    EXPECT_EQ(shop->getAmountLabel(3)->getString(), "Endless");
    EXPECT_EQ(shop->getPriceLabel(3)->getString(), "X 680");
    shop->itemSelected(3);
    EXPECT_TRUE(profile()->getIsEndlessManual());
    EXPECT_EQ(profile()->getManualCount(), 12 + KORFgShop::kEndlessManual);
    // 700 - 680 = 20.
    EXPECT_EQ(profile()->getDiamondCount(), 20);
    EXPECT_EQ(m_scene->getManualLabel()->getString(), "Endless");
    // The 20 diamonds left would pay for this 10-diamond offer, so the unchanged balance shows
    // that endless stamina stops the purchase, not a lack of diamonds.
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
    // Drops the sounds recorded while the shop opened, so the list below holds just the tap's own.
    h.audio().clearCalls();
    tapNode(shop->getTabItem(3));
    EXPECT_EQ(shop->getSelectedTab(), 3);
    EXPECT_EQ(h.audio().playedEffects(), std::vector<std::string>{ZDAudio::getSndPath(5, "ogg")});
    EXPECT_EQ(wallet().diamonds, before.diamonds);
    // A different tab still switches, so the tap above was ignored because its tab was already
    // selected.
    tapNode(shop->getTabItem(1));
    EXPECT_EQ(shop->getSelectedTab(), 1);
}

TEST_F(ShopTest, AnOutsideTapClosesTheShopAndRefreshesTheTopBar) {
    KORFgShop* shop = open(0);
    // Changed while the shop is open, so the top bar has to show a number it did not have at
    // opening.
    profile()->setGoldCount(4321);
    const engine::Rect window = shop->getBgSprite()->getBoundingBox();
    // 20 units right of the window's right edge, so the tap cannot land on the window itself.
    h.tap({window.maxX() + 20, window.minY() + 5});
    h.step();
    EXPECT_EQ(m_scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
    EXPECT_EQ(m_scene->getGoldLabel()->getString(), "4321");
}

// Transforms the node's own content rectangle by its whole parent chain, so boxes of nodes with
// different parents can be compared.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

// Strict comparisons let boxes touch: x ranges 0..10 and 10..20 do not overlap, because 10 < 10 is
// false.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Names the frame by which the layout test tells the diamond from other sprites on a buy button.
constexpr const char* kPriceDiamond = "tubiao25-fuhuojiemian.png";

// Builds the options in one expression, because the base class needs the window size while it is
// being constructed.
qmtest::HarnessOptions windowOf(engine::Size size) {
    qmtest::HarnessOptions options;
    options.windowSize = size;
    return options;
}

class ShopLayoutTest : public ShopTest, public testing::WithParamInterface<engine::Size> {
protected:
    // GetParam already works here, since the framework sets the parameter before it constructs the
    // test object.
    ShopLayoutTest() : ShopTest(windowOf(GetParam())) {}
};

TEST_P(ShopLayoutTest, OfferTextsAndPricesStayClearOfTheButtonsAndDiamonds) {
    const engine::Size window = GetParam();
    {
        KORFgShop* shop = open(0);
        ASSERT_NE(shop, nullptr);
        for (int tab = 0; tab < KORFgShop::kTabCount; ++tab) {
            shop->menuSelected(tab);
            for (int row = 0; row < KORFgShop::kRowCount; ++row) {
                SCOPED_TRACE(testing::Message() << window.width << "x" << window.height << " tab " << tab << " row " << row);
                auto* button = dynamic_cast<ZDMenuItemImage*>(h.findByTag(KORFgShop::kBuyTagBase + row, shop));
                ASSERT_NE(button, nullptr);
                const engine::Rect buy = worldBox(button);
                std::vector<engine::TextLabel*> texts;
                // Collects the visible, non-empty labels of this row: those whose vertical middle
                // lies within half a button height of the button's middle. With a button 60 high
                // centred at y 200, a label centred at 225 belongs to the row and one at 235 does
                // not.
                for (engine::Node* node : h.allNodes(shop))
                    if (auto* text = dynamic_cast<engine::TextLabel*>(node); text && text->isVisible() &&
                        !text->getString().empty() && std::abs(worldBox(text).midY() - buy.midY()) < buy.size.height / 2)
                        texts.push_back(text);
                // Both start null for every row, so a button without a price or diamond fails the
                // assertion below instead of reusing the previous row's nodes.
                engine::TextLabel* price = nullptr;
                engine::Sprite* diamond = nullptr;
                engine::SpriteFrame* diamondFrame = engine::FrameCatalog::shared().getFrame(kPriceDiamond);
                for (engine::Node* child : button->getChildren()) {
                    if (auto* text = dynamic_cast<engine::TextLabel*>(child)) {
                        price = text;
                    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                        // Compares frame pointers, so it relies on the catalog handing out the
                        // same frame object that the sprite uses.
                        if (sprite->getSpriteFrame() == diamondFrame) diamond = sprite;
                    }
                }
                for (engine::TextLabel* text : texts) {
                    // The price is a child of the button and is meant to lie on it, so it is
                    // exempt from the overlap check.
                    if (text == price) continue;
                    EXPECT_FALSE(overlaps(worldBox(text), buy)) << text->getString();
                }
                // Diamond offers have no diamond price, so there is nothing to measure on that
                // tab.
                if (tab != KORFgShop::kTabDiamond) {
                    ASSERT_TRUE(price && diamond);
                    // One unit of overlap is tolerated: with the diamond ending at x 300, the
                    // price may start at 299.
                    EXPECT_GE(worldBox(price).minX(), worldBox(diamond).maxX() - 1) << price->getString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopLayoutTest,
                         testing::Values(engine::Size{900, 480}, engine::Size{1280, 720}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& info) {
                             // The cast drops the decimals that to_string would print for a float;
                             // test names may not contain a dot. The first size becomes "900x480".
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(ShopTest, TheCloseButtonClosesTheShop) {
    KORFgShop* shop = open(2);
    ASSERT_NE(shop, nullptr);
    engine::Node* close = h.findByName(KORFgShop::kCloseName, shop);
    ASSERT_NE(close, nullptr);
    // On screen: inside the visible area.
    const engine::Rect box = worldBox(close);
    const engine::Size visible = h.stage().getVisibleSize();
    EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= visible.width && box.minY() >= 0 && box.maxY() <= visible.height);
    // Taps the middle of the measured box through the stage, so the button must really receive
    // touches at the place where it is drawn.
    h.tap({box.midX(), box.midY()});
    h.step();
    EXPECT_EQ(m_scene->getChildByTag(kor_layout::kOverlayTag), nullptr);
}

}  // namespace
