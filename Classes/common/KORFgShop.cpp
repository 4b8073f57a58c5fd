/*
 * Builds a shop window of tabs and offer rows, and books what the player takes in the profile. The
 * tab and row indexes pick prices, amounts and pictures from constant tables, so a tab change
 * refills the same row nodes instead of building new ones. Taps on tabs and buy buttons arrive in
 * one callback that sorts them by tag; a buy then goes to the handler of the selected tab. Gold,
 * tools and manuals are paid for in diamonds first, and a short balance leads to the diamond tab.
 * The running scene is asked to redraw its values after a completed buy and again on closing.
 */
#include "common/KORFgShop.h"

#include <algorithm>
#include <climits>

#include "common/KORLayout.h"
#include "common/KORSceneBase.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/ImageMenuItem.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// The tab index also selects from the word, row picture, price and amount tables below, so a new
// or moved tab has to change in all of them together.
constexpr const char* kTabKeys[] = {"szValueShopItem0", "szValueShopItem1", "szValueShopItem2", "szValueShopItem3"};
constexpr const char* kWordPictures[] = {"zi2-shangdianjiemian.png", "zi3-shangdianjiemian.png",
                                         "zi3-shangdianjiemian.png", "zi3-shangdianjiemian.png"};
constexpr const char* kRowPictures[4][4] = {
    {"tubiao29-shangdianjiemian.png", "tubiao28-shangdianjiemian.png", "tubiao27-shangdianjiemian.png",
     "tubiao26-shangdianjiemian.png"},
    {"tubiao33-shangdianjiemian.png", "tubiao32-shangdianjiemian.png", "tubiao31-shangdianjiemian.png",
     "tubiao30-shangdianjiemian.png"},
    {"daoju1-youxijiemian.png", "daoju2-youxijiemian.png", "daoju3-youxijiemian.png", "daoju4-youxijiemian.png"},
    {"tubiao37-shangdianjiemian.png", "tubiao36-shangdianjiemian.png", "tubiao35-shangdianjiemian.png",
     "tubiao34-shangdianjiemian.png"},
};
// Prices are in diamonds. The first row belongs to the diamond tab, which hides its price labels
// and never reads these zeros when an offer is taken.
constexpr int kPrices[4][4] = {{0, 0, 0, 0}, {10, 20, 50, 80}, {10, 20, 30, 30}, {10, 20, 50, 680}};
// Tools give one of the tool; the endless offer's amount is added with its flag.
constexpr int kAmounts[4][4] = {{20, 40, 85, 110}, {1000, 2500, 6000, 10000}, {1, 1, 1, 1},
                                {5, 10, 30, KORFgShop::kEndlessManual}};

constexpr const char* kRowPlate = "diban18-shangdianjiemian.png";
constexpr const char* kBuyPicture = "anniu25-shangdianjiemian.png";
constexpr const char* kDiamondIcon = "tubiao25-fuhuojiemian.png";
constexpr engine::Rgb kAmountColor{9, 101, 165};
constexpr engine::Rgb kSelectedColor{255, 255, 255};
// Dark on the yellow buy buttons.
constexpr engine::Rgb kPriceColor{70, 35, 0};
constexpr engine::Rgb kTabColor{0, 0, 0};
constexpr const char* kClosePicture = "guanbianniu-libaojiemian.png";
// Room kept around an offer's text and between a price's diamond and its number.
constexpr float kTextMargin = 6;
constexpr float kPriceGap = 3;
constexpr float kPriceIconScale = 0.85f;
constexpr float kPriceLift = 2;
constexpr float kAmountFontSize = 22 / 1.1f;
constexpr float kSmallestFontSize = 12;

// A missing node measures as a default Size, so layout code can go on without its own null check.
engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

bool validCell(int tab, int row) { return tab >= 0 && tab < 4 && row >= 0 && row < 4; }

// Counts only grow here; a sum past the largest count stays at it.
int addCount(int count, int amount) {
    // The sum is made in long long because int addition could overflow before the comparison:
    // 2147483000 + 1000 gives 2147484000, which is cut to 2147483647. There is no lower bound for
    // a negative amount.
    return static_cast<int>(std::min<long long>(static_cast<long long>(count) + amount, INT_MAX));
}

}  // namespace

// An invalid cell gives 0, the same answer as a diamond offer, so 0 does not tell the two apart.
int KORFgShop::priceOf(int tab, int row) { return validCell(tab, row) ? kPrices[tab][row] : 0; }
int KORFgShop::amountOf(int tab, int row) { return validCell(tab, row) ? kAmounts[tab][row] : 0; }

KORFgShop* KORFgShop::create(const std::string& pictureName, int tab) {
    return engine::makeAutoreleased<KORFgShop>(pictureName, tab);
}

bool KORFgShop::init(const std::string& pictureName, int tab) {
    // The builders below use the window sprite without checking it, so a layer without one has to
    // stop here.
    if (!ZDFgLayer::init(pictureName) || !getBgSprite()) return false;
    // Every later table and array lookup relies on this index being in range; a tab of -1 opens
    // tab 0.
    m_iSelectedTab = std::clamp(tab, 0, kTabCount - 1);
    setName("shop");
    initTitle();
    initMenu();
    // Comes after initMenu(), since the close button is added to the menu made there.
    initCloseButton();
    return true;
}

void KORFgShop::initTitle() {
    engine::Sprite* window = getBgSprite();
    const engine::Size size = sizeOf(window);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("diban15-tongyongtankuang.png");
    // The shop still opens without its title when the frame is missing.
    if (!title) return;
    title->setPosition(size.width / 2, size.height);
    window->addChild(title);
    if (engine::TextLabel* text =
            engine::TextLabel::create(ZDDictionary::getInstance()->request("szValueShop"), "", 26 / 1.1f, {},
                                      engine::HAlign::Center)) {
        text->setPosition(sizeOf(title).width / 2, sizeOf(title).height / 2);
        title->addChild(text);
    }
}

void KORFgShop::initMenu() {
    engine::Sprite* window = getBgSprite();
    const engine::Size size = sizeOf(window);
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the window's origin, item positions are window coordinates and can be
    // matched with the row plates, which are children of the window.
    menu->setPosition(0, 0);
    window->addChild(menu, kor_layout::kMenuZOrder);
    setMenu(menu);
    auto callback = [this](engine::MenuItem* sender) { itemCallback(sender); };

    for (int i = 0; i < kTabCount; ++i) {
        auto* tab = engine::ImageMenuItem::create(i == m_iSelectedTab ? kTabSelectedPicture : kTabPicture, "", "",
                                                  callback);
        tab->setTag(kTabTagBase + i);
        const engine::Size tabSize = sizeOf(tab);
        // The tabs hang outside the window's left edge, stacked downwards around its middle. With
        // a window 400 high and tabs 60 high, the four centres are at 290, 230, 170 and 110.
        tab->setPosition(-tabSize.width / 2, size.height / 2 + 1.5f * tabSize.height - i * tabSize.height);
        menu->addChild(tab);
        m_pTabItems[i] = tab;
        engine::TextLabel* label = engine::TextLabel::create(ZDDictionary::getInstance()->request(kTabKeys[i]), "",
                                                             24 / 1.1f, {}, engine::HAlign::Center);
        // The label starts at about 21.8 and shrinks in steps of 1 from about 20.9. The last size
        // tried is about 12.9, so an extremely long name can still be wider than the tab.
        if (label) {
            // A long tab name takes a smaller size rather than spill over its tab.
            for (float size = 23 / 1.1f; label->getContentSize().width > tabSize.width - 8 && size > 12; size -= 1)
                label->setFontSize(size);
            label->setPosition(tabSize.width / 2, tabSize.height / 2);
            label->setColor(i == m_iSelectedTab ? kSelectedColor : kTabColor);
            tab->addChild(label, 9);
        }
        m_pTabLabels[i] = label;
    }

    for (int i = 0; i < kRowCount; ++i) {
        Row& row = m_rows[i];
        // Each row lines up with the tab of the same index, so the tabs must be built first and
        // there may not be more rows than tabs.
        const float y = m_pTabItems[i]->getPosition().y;
        row.plate = engine::Sprite::createWithSpriteFrameName(kRowPlate);
        // An empty sprite stands in for a missing plate, because the code below uses the plate
        // unchecked.
        if (!row.plate) row.plate = engine::Sprite::create();
        row.plate->setPosition(size.width / 2, y);
        window->addChild(row.plate);
        const engine::Size plate = sizeOf(row.plate);
        row.picture = engine::Sprite::createWithSpriteFrameName(kRowPictures[m_iSelectedTab][i]);
        if (row.picture) row.plate->addChild(row.picture);
        row.amount = engine::TextLabel::create("", "", kAmountFontSize, {}, engine::HAlign::Center);
        if (row.amount) {
            row.amount->setPosition(plate.width / 2, plate.height / 2);
            row.amount->setColor(kAmountColor);
            row.plate->addChild(row.amount);
        }

        row.button = ZDMenuItemImage::create("", "", "", callback);
        row.button->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(kBuyPicture));
        row.button->setTag(kBuyTagBase + i);
        const engine::Size button = sizeOf(row.button);
        // The button belongs to the menu, not the plate, so its place comes from the plate's box
        // in window space. A plate ending at x 500 and a button 120 wide give a centre of 440,
        // with both right edges meeting.
        row.button->setPosition(row.plate->getBoundingBox().maxX() - button.width / 2, y);
        menu->addChild(row.button);
        row.word = engine::Sprite::createWithSpriteFrameName(kWordPictures[m_iSelectedTab]);
        if (row.word) row.button->addChild(row.word);
        row.icon = engine::Sprite::createWithSpriteFrameName(kDiamondIcon);
        if (row.icon) {
            // A little smaller and higher than the picture's own size would sit, so the price beside it
            // stays on the yellow of the button instead of its dark rim.
            row.icon->setScale(kPriceIconScale);
            // The icon sits left of the middle with its top just above half height. For a button
            // 60 high and an icon 30 high, the centre is 30 - 12.75 + 2 = 19.25 and the top edge
            // 32.
            row.icon->setPosition(button.width / 2 - 0.6f * sizeOf(row.icon).width,
                                  button.height / 2 - kPriceIconScale * sizeOf(row.icon).height / 2 + kPriceLift);
            row.button->addChild(row.icon);
        }
        row.price = engine::TextLabel::create("", "", 20 / 1.1f, {}, engine::HAlign::Center);
        if (row.price) {
            row.price->setColor(kPriceColor);
            row.button->addChild(row.price);
        }
    }
    // The amounts and prices are still empty and several nodes unplaced; this call fills them for
    // the opening tab.
    showTab();
}

// Refills the rows for m_iSelectedTab, so the index must be set before the call. Positions are
// worked out again each time because pictures and texts differ in size between tabs.
void KORFgShop::showTab() {
    const int tab = m_iSelectedTab;
    ZDDictionary* texts = ZDDictionary::getInstance();
    for (int i = 0; i < kRowCount; ++i) {
        Row& row = m_rows[i];
        if (row.picture) {
            row.picture->setSpriteFrame(kRowPictures[tab][i]);
            // The new frame is set first because its width decides the place. A picture 50 wide is
            // centred at 30, leaving 5 free at the plate's left edge.
            row.picture->setPosition(0.6f * sizeOf(row.picture).width, sizeOf(row.plate).height / 2);
        }
        if (row.amount) {
            // The plain count is the default text; tools show a dictionary text chosen by row, and
            // the endless offer shows words instead of its table amount.
            std::string text = "X " + std::to_string(kAmounts[tab][i]);
            if (tab == kTabTool) text = texts->request("szValueToolInfomation", i);
            if (tab == kTabManual && i == 3) text = texts->request("szValueEndless");
            row.amount->setString(text);
            // Needs the new text and the picture's new position, as it measures both.
            fitAmount(row);
        }
        const engine::Size button = sizeOf(row.button);
        if (row.word) {
            row.word->setSpriteFrame(kWordPictures[tab]);
            // The word stands on the button's middle line, which leaves the lower half for the
            // price.
            row.word->setPosition(button.width / 2, button.height / 2 + sizeOf(row.word).height / 2);
        }
        const bool priced = tab != kTabDiamond;
        if (row.icon) row.icon->setVisible(priced);
        if (row.price) {
            row.price->setVisible(priced);
            row.price->setString(priced ? "X " + std::to_string(kPrices[tab][i]) : "");
            const float iconY = row.icon ? row.icon->getPosition().y : button.height / 2;
            // The number starts right of the diamond, never under it.
            const float iconRight = row.icon ? row.icon->getBoundingBox().maxX() + kPriceGap : button.width / 2;
            // The larger of two centres is used. With a button 120 wide and an icon and number
            // each 30 wide, the first gives 60 + 18 = 78 and the second 57.75 + 15 = 72.75, so 78
            // is taken. The second wins only when the icon reaches far enough to the right.
            row.price->setPosition(std::max(button.width / 2 + 0.6f * sizeOf(row.price).width,
                                            iconRight + sizeOf(row.price).width / 2),
                                   iconY);
        }
    }
}

// Keeps the amount between the picture and the buy button: centred on the plate if it fits there,
// otherwise centred in the free gap, and made smaller only if the gap itself is too narrow.
void KORFgShop::fitAmount(Row& row) {
    const engine::Size plate = sizeOf(row.plate);
    const float left = (row.picture ? row.picture->getBoundingBox().maxX() : 0) + kTextMargin;
    // The button is flush with the plate's right edge, so its width alone gives the limit in plate
    // space.
    const float right = plate.width - sizeOf(row.button).width - kTextMargin;
    // An earlier tab may have left the label smaller or moved, so measuring starts from the full
    // size.
    row.amount->setFontSize(kAmountFontSize);
    row.amount->setPosition(plate.width / 2, plate.height / 2);
    const float half = row.amount->getContentSize().width / 2;
    if (plate.width / 2 - half >= left && plate.width / 2 + half <= right) return;
    // Sizes 19 down to 12 are tried, and a text still too wide stays at 12. With a gap from 66 to
    // 274 on a plate 400 wide, a text 160 wide fails the centred test (120 to 280) but fits the
    // gap, so it keeps its size and only moves to 170.
    for (float size = kAmountFontSize - 1; row.amount->getContentSize().width > right - left && size >= kSmallestFontSize;
         size -= 1)
        row.amount->setFontSize(size);
    row.amount->setPosition((left + right) / 2, plate.height / 2);
}

void KORFgShop::initCloseButton() {
    engine::Menu* menu = getMenu();
    if (!menu) return;
    ZDMenuItemImage* close = ZDMenuItemImage::create("", "", "", [this](engine::MenuItem*) {
        // Removal comes last because it can release this layer, and nothing may touch it
        // afterwards.
        ZDAudio::playEffectButtonCommon();
        removeFromParent();
    });
    if (!close) return;
    close->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(kClosePicture));
    close->setName(kCloseName);
    const engine::Size window = sizeOf(getBgSprite()), button = sizeOf(close);
    // The centre lies a third of the button inside the corner, so a sixth of it hangs over each
    // edge: 10 of a button 60 wide.
    close->setPosition(window.width - button.width / 3, window.height - button.height / 3);
    menu->addChild(close);
}

void KORFgShop::itemCallback(engine::MenuItem* sender) {
    ZDAudio::playEffectButtonCommon();
    const int tag = sender ? sender->getTag() : -1;
    // The two tag ranges must not overlap; the tab range is tested first and would swallow a buy
    // tag.
    if (tag >= kTabTagBase && tag < kTabTagBase + kTabCount) menuSelected(tag - kTabTagBase);
    else if (tag >= kBuyTagBase && tag < kBuyTagBase + kRowCount) itemSelected(tag - kBuyTagBase);
}

void KORFgShop::menuSelected(int tab) {
    if (tab == m_iSelectedTab || tab < 0 || tab >= kTabCount) return;
    auto pictureOf = [](const char* name) { return engine::Sprite::createWithSpriteFrameName(name); };
    // The replacement picture is made before the swap, so a missing frame leaves the item's
    // present image in place. m_iSelectedTab must still hold the old tab until its picture and
    // label are reset.
    if (auto* old = dynamic_cast<engine::ImageMenuItem*>(m_pTabItems[m_iSelectedTab]))
        if (engine::Sprite* picture = pictureOf(kTabPicture)) old->setNormalImage(picture);
    if (auto* chosen = dynamic_cast<engine::ImageMenuItem*>(m_pTabItems[tab]))
        if (engine::Sprite* picture = pictureOf(kTabSelectedPicture)) chosen->setNormalImage(picture);
    if (m_pTabLabels[m_iSelectedTab]) m_pTabLabels[m_iSelectedTab]->setColor(kTabColor);
    if (m_pTabLabels[tab]) m_pTabLabels[tab]->setColor(kSelectedColor);
    m_iSelectedTab = tab;
    showTab();
}

void KORFgShop::itemSelected(int row) {
    if (row < 0 || row >= kRowCount) return;
    // The same row means different goods on each tab, so the selected tab picks the handler.
    switch (m_iSelectedTab) {
        case kTabDiamond: buyDiamond(row); break;
        case kTabGold: buyCoin(row); break;
        case kTabTool: buyTool(row); break;
        case kTabManual: buyManual(row); break;
        default: break;
    }
}

void KORFgShop::buyDiamond(int row) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setDiamondCount(addCount(profile->getDiamondCount(), kAmounts[kTabDiamond][row]));
    updateAllValue();
}

// Takes the price only when the balance covers it, and an exact balance is enough. With 60
// diamonds, a price of 50 leaves 10, while a price of 80 takes nothing, shows the diamond tab and
// returns false. Callers must then give nothing, and must redraw the shown values themselves after
// success.
bool KORFgShop::payDiamonds(int price) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    const int diamonds = profile->getDiamondCount();
    if (diamonds < price) {
        menuSelected(kTabDiamond);
        return false;
    }
    profile->setDiamondCount(diamonds - price);
    return true;
}

void KORFgShop::buyCoin(int row) {
    // Payment comes before the gold is added, so a refused payment changes no count. Row 2 trades
    // 50 diamonds for 6000 gold.
    if (!payDiamonds(kPrices[kTabGold][row])) return;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setGoldCount(addCount(profile->getGoldCount(), kAmounts[kTabGold][row]));
    updateAllValue();
}

void KORFgShop::buyTool(int row) {
    if (!payDiamonds(kPrices[kTabTool][row])) return;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // The row number doubles as the tool id, so the order of the tool tab's table columns must
    // follow the ids.
    profile->setToolCountById(row, addCount(profile->getToolCountById(row), kAmounts[kTabTool][row]));
    updateAllValue();
}

void KORFgShop::buyManual(int row) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // Tested before paying, so an owner of the endless manual is not charged for more.
    if (profile->getIsEndlessManual()) return;
    if (!payDiamonds(kPrices[kTabManual][row])) return;
    profile->setManualCount(addCount(profile->getManualCount(), kAmounts[kTabManual][row]));
    // From here on the check above turns down every offer on this tab, the smaller ones included.
    if (row == 3) profile->setIsEndlessManual(true);
    updateAllValue();
}

void KORFgShop::updateAllValue() {
    // Does nothing when the running scene is not a KORSceneBase; the battle scene, for one, does
    // not derive from it.
    if (auto* scene = dynamic_cast<KORSceneBase*>(engine::Stage::instance().getRunningScene())) scene->updateAllValue();
}

void KORFgShop::removeFromParent() {
    // The redraw comes first because the layer may be gone once the base call returns.
    updateAllValue();
    ZDFgLayer::removeFromParent();
}
