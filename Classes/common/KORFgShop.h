#pragma once
// The shop window over a menu scene: four tabs of four offers each. Diamond packs are granted at
// once; gold, tools and stamina are paid in diamonds, and a player short of diamonds is sent to
// the diamond tab. Closing the shop refreshes the top bar below it.
#include <array>
#include <string>

#include "shell/ZDFgLayer.h"

namespace engine {
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace engine

class ZDMenuItemImage;

class KORFgShop : public ZDFgLayer {
public:
    enum Tab { kTabDiamond = 0, kTabGold = 1, kTabTool = 2, kTabManual = 3 };
    static constexpr int kTabCount = 4;
    static constexpr int kRowCount = 4;
    static constexpr int kTabTagBase = 100;
    static constexpr int kBuyTagBase = 200;
    // Added to the stamina with the endless offer (2^27 - 1).
    static constexpr int kEndlessManual = 134217727;
    static constexpr const char* kTabPicture = "anniu26-shangdianjiemian.png";
    static constexpr const char* kTabSelectedPicture = "anniu27-shangdianjiemian.png";
    static constexpr const char* kCloseName = "shop-close";

    // What row `row` of `tab` costs in diamonds (0 for the diamond packs) and what it gives.
    static int priceOf(int tab, int row);
    static int amountOf(int tab, int row);

    static KORFgShop* create(const std::string& pictureName, int tab);
    bool init(const std::string& pictureName, int tab);

    void initTitle();
    void initMenu();

    void itemCallback(engine::MenuItem* sender);
    void menuSelected(int tab);
    void itemSelected(int row);
    void buyDiamond(int row);
    void buyCoin(int row);
    void buyTool(int row);
    void buyManual(int row);
    // The top bar of the menu scene below.
    void updateAllValue();

    // Closing refreshes the top bar first.
    void removeFromParent() override;

    int getSelectedTab() const { return m_iSelectedTab; }
    engine::MenuItem* getTabItem(int tab) const { return m_pTabItems[tab]; }
    engine::TextLabel* getTabLabel(int tab) const { return m_pTabLabels[tab]; }
    engine::TextLabel* getAmountLabel(int row) const { return m_rows[row].amount; }
    engine::TextLabel* getPriceLabel(int row) const { return m_rows[row].price; }
    engine::Sprite* getPriceIcon(int row) const { return m_rows[row].icon; }
    ZDMenuItemImage* getBuyItem(int row) const { return m_rows[row].button; }

    KORFgShop() = default;

private:
    struct Row {
        engine::Sprite* plate = nullptr;
        engine::Sprite* picture = nullptr;
        engine::TextLabel* amount = nullptr;
        ZDMenuItemImage* button = nullptr;
        engine::Sprite* word = nullptr;
        engine::Sprite* icon = nullptr;
        engine::TextLabel* price = nullptr;
    };

    void showTab();
    // A close button at the window's top right corner, beside the tap outside it.
    void initCloseButton();
    // The offer's text between its picture and its buy button, smaller when it would run under it.
    void fitAmount(Row& row);
    bool payDiamonds(int price);

    int m_iSelectedTab = 0;
    std::array<engine::MenuItem*, kTabCount> m_pTabItems{};
    std::array<engine::TextLabel*, kTabCount> m_pTabLabels{};
    std::array<Row, kRowCount> m_rows{};
};
