/*
 * Shows the items of one kind (shield, weapon or character), lets the player browse them, and
 * buys, upgrades or equips the one shown. The mode fixed in init decides which profile fields,
 * data tables and pictures are used, while m_iShownItem names the item that the list, the value
 * panel and the buttons all refer to. Selecting, upgrading and equipping change the profile or
 * that id and then call updateValue, which reads everything back from the profile. Ids and levels
 * are zero-based here; the data tables and the texts on screen count from one.
 */
#include "menus/KORSceneUpdate.h"

#include <algorithm>

#include "common/KORLayout.h"
#include "common/KORProgressBar.h"
#include "common/KORSceneMakers.h"
#include "data/KORXMLReader.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBox.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORUpgradeMode.h"
#include "menus/KORUpgradeRow.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Rows go by mode and columns by item id; each pair is a currency and an amount. The first item of
// each mode costs 0. Shorter rows are filled up with zeros, and buyingPrice's check against
// itemCount keeps ids within the mode's own items.
constexpr KORSceneUpdate::Price kBuyingPrices[3][KORSceneUpdate::kMaxItems] = {
    {{0, 0}, {0, 100000}, {1, 70}, {1, 100}},
    {{0, 0}, {0, 200000}, {1, 50}, {1, 70}, {1, 80}, {1, 100}, {1, 120}},
    {{0, 0}, {1, 40}, {1, 50}, {1, 70}, {1, 100}},
};

// Ordered by skill effect: effect 1 uses the first picture, effect 3 the last.
constexpr const char* kSkillIcons[] = {"tubiao19-zhuangbeijiemian2.png", "tubiao20-zhuangbeijiemian2.png",
                                       "tubiao21-zhuangbeijiemian2.png"};
// The item's name over its stars: this size, smaller down to the smallest when the name is long.
constexpr float kNameFontSize = 22.7f / 1.1f;
constexpr float kSmallestNameSize = 12;
constexpr float kNameGap = 4;
// Texts on the light value panel.
constexpr engine::Rgb kValueTextColor{70, 52, 40};

// A missing node measures 0 x 0.
engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

// Falls back to an empty sprite, so the members filled from it can be used without null checks.
engine::Sprite* spriteOf(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// Where the bar of a labelled bar starts, after its caption and gap.
float barLeftOf(const KORProgressBar* bar) {
    // Half the width back from the centre: a board centred at 150 and 100 wide starts at 100. The
    // width is the unscaled one, so this has to be read before fitBar shrinks the bar.
    const engine::ProgressMeter* board = bar->getBoardBar();
    return board ? board->getPosition().x - board->getContentSize().width * 0.5f : 0;
}

// Lays both bars between `left` and `right`, shrunk when wider, so the bars of a panel line up
// whatever their captions.
void fitBar(KORProgressBar* bar, float left, float right) {
    for (engine::ProgressMeter* meter : {bar->getBoardBar(), bar->getFillBar()}) {
        if (!meter) continue;
        const float width = meter->getContentSize().width;
        // Shrinks but never stretches. A bar 200 wide between 100 and 260 gets scale 0.8 and its
        // centre at 100 + 80 = 180, so its left edge stays on the common line.
        const float scale = width > 0 ? std::min(1.0f, (right - left) / width) : 1.0f;
        meter->setScaleX(scale);
        meter->setPosition(left + width * scale * 0.5f, meter->getPosition().y);
    }
}

// A zero or negative divisor gives 0 instead of a division by zero. The result is not capped at 1.
float ratio(float top, float bottom) { return bottom > 0 ? top / bottom : 0; }

// If the label cannot be made with the text, a second try without it provides something to colour
// and place.
engine::TextLabel* labelOf(const std::string& text, float size) {
    engine::TextLabel* label = engine::TextLabel::create(text, "", size, {}, engine::HAlign::Center);
    if (!label) label = engine::TextLabel::create("", "", size);
    label->setColor(kValueTextColor);
    return label;
}

}  // namespace

int KORSceneUpdate::itemCount(int mode) { return KORUpgradeMode::of(mode).items; }

// An id outside the mode's items is priced at 0 gold, which also keeps the table lookup in range.
KORSceneUpdate::Price KORSceneUpdate::buyingPrice(int mode, int id) {
    if (id < 0 || id >= itemCount(mode)) return {kGold, 0};
    return kBuyingPrices[std::clamp(mode, 0, 2)][id];
}

KORSceneUpdate* KORSceneUpdate::create(int mode) { return engine::makeAutoreleased<KORSceneUpdate>(mode); }

// The mode and the shown item are set before the base init, because initMenuLayer and the builders
// it calls read them. A mode of 5 becomes 2, and a current item of -1 becomes item 0.
bool KORSceneUpdate::init(int mode) {
    m_iMode = std::clamp(mode, 0, 2);
    m_iShownItem = std::max(getCurItemUseIdByMode(), 0);
    m_iShownLevel = 0;
    if (!KORSceneBase::init()) return false;
    setName(kSceneName);
    // The gift overlay comes 0.3 seconds later, on top of the finished screen.
    scheduleOnce([this](float) { addFgLayer(); }, "addFgLayer", 0.3f);
    return true;
}

// The order matters: the base part supplies the menu and the top bar that the panels are placed
// against, and buttomBar lines its buttons up with the panels made by leftItem and rightInfo.
void KORSceneUpdate::initMenuLayer() {
    KORSceneBase::initMenuLayer();
    leftItem();
    rightInfo();
    buttomBar();
}

// No overlay for this mode simply means nothing is added.
void KORSceneUpdate::addFgLayer() {
    if (engine::Node* gift = modeGiftOverlay(m_iMode)) addChild(gift, kor_layout::kOverlayZOrder);
}

// Brings the three kinds of data row into one record, so the rest of the scene need not tell them
// apart. The tables count from one: id 0 at level 0 reads row 1, 1. An absent row gives nullopt,
// which the callers use to recognise the end of the levels.
std::optional<KORSceneUpdate::ItemRecord> KORSceneUpdate::itemRecord(int id, int level) const {
    KORXMLReader* reader = KORXMLReader::getInstance();
    ItemRecord record;
    auto common = [&record](const KORItemData& data) {
        record.id = data.getId();
        record.level = data.getLevel();
        record.conPrice = data.getConPrice();
        record.conType = data.getConType();
    };
    switch (m_iMode) {
        case kModeSheild: {
            auto data = reader->getSheildData(id + 1, level + 1);
            if (!data) return std::nullopt;
            common(*data);
            // Bar fills are shares of a fixed full value. The second is inverted because a smaller
            // number fills more: 4000 gives 2000 / 4000 = 0.5, and 2000 fills the bar.
            record.fill = {ratio(data->getShie(), 400), ratio(2000, data->getReco())};
            break;
        }
        case kModeWeapon: {
            auto data = reader->getWeaponData(id + 1, level + 1);
            if (!data) return std::nullopt;
            common(*data);
            // The rate is inverted too: 200 fills half the bar, 100 all of it, and a rate of 0
            // gives an empty bar.
            record.fill = {ratio(data->getAttack(), 2300), ratio(data->getClip(), 500), ratio(100, data->getRate())};
            record.skills = {data->getSkill0(), data->getSkill1(), data->getSkill2()};
            break;
        }
        default: {
            auto data = reader->getCharacterData(id + 1, level + 1);
            if (!data) return std::nullopt;
            common(*data);
            record.fill = {ratio(data->getLife(), 200), ratio(data->getHarm(), 500), ratio(data->getCrit(), 100),
                           ratio(data->getProfit(), 1000)};
            break;
        }
    }
    return record;
}

// The -1 stands for no item; it matches no id in the comparisons with the shown item.
int KORSceneUpdate::getCurItemUseIdByMode() const {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (m_iMode) {
        case kModeSheild: return profile->getCurShield();
        case kModeWeapon: return profile->getCurWeapon();
        case kModeCharacter: return profile->getCurCharacter();
        default: return -1;
    }
}

int KORSceneUpdate::getCurItemLevelById(int id) const {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (m_iMode) {
        case kModeSheild: return profile->getSheildLVLById(id);
        case kModeWeapon: return profile->getWeaponLVLById(id);
        default: return profile->getCharLVLById(id);
    }
}

// Reads a flag kept in the profile, which updateModeValue sets once it finds no further priced
// level.
bool KORSceneUpdate::getCurItemIsTopById(int id) const {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (m_iMode) {
        case kModeSheild: return profile->getIsTopSheildById(id);
        case kModeWeapon: return profile->getIsTopWeaponById(id);
        default: return profile->getIsTopCharById(id);
    }
}

bool KORSceneUpdate::getCurItemIsUnlockById(int id) const {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (m_iMode) {
        case kModeSheild: return profile->getIsUnSheildById(id);
        case kModeWeapon: return profile->getIsUnWeaponById(id);
        default: return profile->getIsUnCharById(id);
    }
}

void KORSceneUpdate::setCurItemIsUnlockById(int id, bool flag) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (m_iMode) {
        case kModeSheild: profile->setIsUnSheildById(id, flag); break;
        case kModeWeapon: profile->setIsUnWeaponById(id, flag); break;
        default: profile->setIsUnCharById(id, flag); break;
    }
}

// Any type other than gold is counted as diamonds, here and in setMoneyByType.
int KORSceneUpdate::getMoneyByType(int type) const {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    return type == kGold ? profile->getGoldCount() : profile->getDiamondCount();
}

void KORSceneUpdate::setMoneyByType(int type, int value) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    if (type == kGold) profile->setGoldCount(value);
    else profile->setDiamondCount(value);
}

// Takes the price from the balance and returns true, or leaves the balance alone, opens a way to
// get more of that currency and returns false. Callers may hand over the goods only on true. A
// balance equal to the price is enough: 70 diamonds pay for a price of 70 and leave 0.
bool KORSceneUpdate::updateCost(int type, int price) {
    const int balance = getMoneyByType(type);
    if (balance < price) {
        if (type == kDiamond) {
            openShop(kDiamondTab);
        } else if (engine::Node* offer = goldGiftOverlay()) {
            addChild(offer, kor_layout::kOverlayZOrder);
        } else {
            // No gold offer to make: the shop sells gold.
            openShop(kGoldTab);
        }
        return false;
    }
    setMoneyByType(type, balance - price);
    return true;
}

// Null before the menu exists, or when the tag is absent or not a menu item, so callers check the
// result.
engine::MenuItem* KORSceneUpdate::getButton(int tag) const {
    return m_pMenu ? dynamic_cast<engine::MenuItem*>(m_pMenu->getChildByTag(tag)) : nullptr;
}
engine::MenuItem* KORSceneUpdate::getUpdateItem() const { return getButton(kUpdateTag); }
engine::MenuItem* KORSceneUpdate::getEquipItem() const { return getButton(kEquipTag); }

// Builds the list on the left. Its panel hangs just under the top bar, 24 units in from the
// design's left edge.
void KORSceneUpdate::leftItem() {
    m_pListPanel = spriteOf("diban9-zhuangbeijiemian2.png");
    const engine::Size panel = sizeOf(m_pListPanel);
    m_pListPanel->setPosition(designOrigin().x + panel.width / 2 + 24,
                              m_pTopBar->getBoundingBox().minY() - panel.height / 2 - 4.8f);
    m_pMenuLayer->addChild(m_pListPanel);

    m_pListView = engine::ListView::create();
    m_pListView->setDirection(engine::ScrollDirection::Vertical);
    m_pListView->setTouchEnabled(true);
    m_pListView->setBounceEnabled(true);
    m_pListView->setInertiaScrollEnabled(true);
    m_pListView->setContentSize({panel.width * 0.9f, panel.height * 0.9f});
    m_pListView->setAnchorPoint({0.5f, 0.5f});
    m_pListView->setPosition(panel.width / 2, panel.height / 2);
    m_pListView->setItemHandler(
        [this](engine::ListView* sender, engine::ListViewEvent event) { seletedItemEvent(sender, event); });
    m_pListPanel->addChild(m_pListView);

    const int count = itemCount(m_iMode);
    // Rows are added in id order, so a row's index in the list is its item's id. The selection
    // handler, equipCallback and updateListViewLevel all look rows up that way.
    for (int id = 0; id < count; ++id)
        if (engine::Widget* row = KORUpgradeRow::create(m_iMode, id, getCurItemLevelById(id) + 1,
                                                        {id == m_iShownItem, id == getCurItemUseIdByMode(),
                                                         getCurItemIsUnlockById(id)}))
            m_pListView->pushBackItem(row);
    // Brings a shown item from the lower half into view: with 7 items, ids 3 to 6 scroll down.
    if (m_iShownItem >= count / 2) m_pListView->scrollToBottom(0.1f);
}

// Builds the right panel and its two buttons. The buttons and the panel's contents must all exist
// before the closing updateValue, which writes into them.
void KORSceneUpdate::rightInfo() {
    m_pInfoPanel = spriteOf("diban10-zhuangbeijiemian2.png");
    const engine::Size panel = sizeOf(m_pInfoPanel);
    m_pInfoPanel->setPosition(designOrigin().x + 800 - panel.width / 2 - 24,
                              m_pTopBar->getBoundingBox().minY() - panel.height / 2 - 4.8f);
    m_pMenuLayer->addChild(m_pInfoPanel);
    const float panelX = m_pInfoPanel->getPosition().x;
    const float panelBottom = m_pInfoPanel->getBoundingBox().minY();

    ZDMenuItemImage* update =
        ZDMenuItemImage::create("", "", "", [this](engine::MenuItem* sender) { updateCallback(sender); });
    update->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame("anniu14-zhuangbeijiemian2.png"));
    update->setTag(kUpdateTag);
    update->setName("upgrade");
    // Measured after the frame is set. Both buttons use this size, so they stand evenly about the
    // panel's centre: at a width of 100 their centres are 70 to either side.
    const engine::Size button = sizeOf(update);
    update->setPosition(panelX - button.width * 0.7f, panelBottom + button.height * 0.9f);
    // Only a first state; updateValue below also requires the item to be unlocked.
    update->setEnabled(!getCurItemIsTopById(m_iShownItem));
    m_pMenu->addChild(update);
    ZDMenuItemImage* equip =
        ZDMenuItemImage::create("", "", "", [this](engine::MenuItem* sender) { equipCallback(sender); });
    equip->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(kEquipPicture));
    equip->setTag(kEquipTag);
    equip->setName("equip");
    equip->setPosition(panelX + button.width * 0.7f, panelBottom + button.height * 0.9f);
    m_pMenu->addChild(equip);

    rightImage();
    rightValue();
    updateValue();
}

// The item's picture and the in-use badge are children of the mode picture, so they are placed in
// its coordinates: the one in the middle, the other flush with the upper right corner.
void KORSceneUpdate::rightImage() {
    const KORUpgradeMode& info = KORUpgradeMode::of(m_iMode);
    const engine::Size panel = sizeOf(m_pInfoPanel);
    m_pModePicture = spriteOf(info.modePicture);
    const engine::Size picture = sizeOf(m_pModePicture);
    m_pModePicture->setPosition(picture.width / 2 + 16, panel.height - 14.4f - picture.height / 2);
    m_pInfoPanel->addChild(m_pModePicture);
    m_pItemPicture = spriteOf(info.pictures[m_iShownItem]);
    m_pItemPicture->setPosition(picture.width / 2, picture.height / 2);
    m_pModePicture->addChild(m_pItemPicture);
    m_pInUseBadge = spriteOf(info.badge);
    const engine::Size badge = sizeOf(m_pInUseBadge);
    m_pInUseBadge->setPosition(picture.width - badge.width / 2, picture.height - badge.height / 2);
    m_pInUseBadge->setVisible(m_iShownItem == getCurItemUseIdByMode());
    m_pModePicture->addChild(m_pInUseBadge);
}

// Shrinks the name until it ends before the stars. It depends on the stars' visibility and the
// name's text, so updateModeValue calls it after setting both.
void KORSceneUpdate::fitNameBeforeStars() {
    if (!m_pNameLabel2 || !m_pValuePanel) return;
    // The stars stand right to left from the panel's corner; the name ends before the last shown.
    float limit = sizeOf(m_pValuePanel).width;
    // Hidden stars take no room, so an item with few stars leaves its name more space.
    for (engine::Sprite* star : m_pStars)
        if (star && star->isVisible()) limit = std::min(limit, star->getBoundingBox().minX());
    limit -= kNameGap;
    // Starts from the full size each time; otherwise a short name would keep the small size of a
    // longer one shown before it.
    m_pNameLabel2->setFontSize(kNameFontSize);
    // The label's centre lies at 0.7 of its width, so its right edge is at 1.2 widths: a name 100
    // wide ends at 120. The size drops in steps of 1 from about 20.6, and the last one tried is
    // about 12.6, even if the name is still too long then.
    for (float size = kNameFontSize - 1; 1.2f * sizeOf(m_pNameLabel2).width > limit && size >= kSmallestNameSize; size -= 1)
        m_pNameLabel2->setFontSize(size);
    // The width has changed with the size, so the centre has to move along to keep the left margin
    // in proportion.
    m_pNameLabel2->setPosition(0.7f * sizeOf(m_pNameLabel2).width, m_pNameLabel2->getPosition().y);
}

// Creates the value panel's parts once, with provisional texts; updateValue fills in the item's
// own values. All positions are relative to the panel's size.
void KORSceneUpdate::rightValue() {
    const KORUpgradeMode& info = KORUpgradeMode::of(m_iMode);
    ZDDictionary* texts = ZDDictionary::getInstance();
    const engine::Size panel = sizeOf(m_pInfoPanel);
    m_pValuePanel = spriteOf(info.valuePanel);
    const engine::Size value = sizeOf(m_pValuePanel);
    const float W = value.width, H = value.height;
    m_pValuePanel->setPosition(panel.width - W / 2 - 16, panel.height - 14.4f - H / 2);
    m_pInfoPanel->addChild(m_pValuePanel);

    for (int i = 0; i < kStars; ++i) {
        m_pStars[i] = spriteOf("tubiao15-zhuangbeijiemian2.png");
        const engine::Size star = sizeOf(m_pStars[i]);
        // Star 0 is the rightmost. On a panel 300 wide with stars of 20 the centres are 278, 258,
        // 238 and so on.
        m_pStars[i]->setPosition(W - i * star.width - 1.1f * star.width, H - 0.8f * star.height);
        m_pValuePanel->addChild(m_pStars[i]);
    }
    const float starY = m_pStars[0]->getPosition().y;
    m_pNameLabel2 = labelOf(texts->request(info.nameKey, m_iShownItem), kNameFontSize);
    m_pNameLabel2->setPosition(0.7f * sizeOf(m_pNameLabel2).width, starY);
    m_pValuePanel->addChild(m_pNameLabel2);

    m_pLevelCaption = labelOf(texts->request("szValueLevel"), 17);
    const engine::Size caption = sizeOf(m_pLevelCaption);
    m_pLevelCaption->setPosition(0.9f * caption.width, H * 6 / 7 - caption.height);
    m_pValuePanel->addChild(m_pLevelCaption);
    // Placed by placePrice at the end, as its position depends on its text.
    m_pItemLevelLabel = labelOf("1", 17);
    m_pValuePanel->addChild(m_pItemLevelLabel);

    const int n = info.bars;
    // Weapons need one more line under the bars, for the skill icons. With n = 3 and k = 2 the
    // bars are based on 5/7, 4/7 and 3/7 of the height and the skills on 2/7, between the level
    // line at 6/7 and the price line at 1/7.
    const int k = m_iMode == kModeWeapon ? 2 : 1;
    float barsLeft = 0;
    for (int i = 0; i < n; ++i) {
        KORProgressBar* bar = KORProgressBar::create(texts->request(info.barKey, i), 0, {W, 0},
                                                 "tubiao17-zhuangbeijiemian2.png", "tubiao18-zhuangbeijiemian2.png",
                                                 info.barGap);
        // A bar that could not be made leaves its slot unset; the later loops over m_pBars skip
        // empty slots.
        if (!bar) continue;
        bar->setFontColor(kValueTextColor);
        bar->setPosition(0, H * (k + n - i) / (n + k + 2) - 0.6f * sizeOf(bar).height);
        m_pValuePanel->addChild(bar);
        m_pBars[i] = bar;
        // Keeps the rightmost start: bars starting at 90 and 120 are both fitted from 120.
        barsLeft = std::max(barsLeft, barLeftOf(bar));
    }
    // The bars start after the widest caption and end inside the panel.
    for (KORProgressBar* bar : m_pBars)
        if (bar) fitBar(bar, barsLeft, W - 12);
    if (m_iMode == kModeWeapon) {
        engine::TextLabel* skills = labelOf(texts->request(info.barKey, 3), 17);
        const engine::Size size = sizeOf(skills);
        skills->setPosition(0.9f * size.width, H * (k + n - 3) / (n + k + 2) - 0.6f * size.height);
        m_pValuePanel->addChild(skills);
        for (int j = 0; j < 3; ++j) {
            // All three start with the same picture and hidden; updateWeaponSkill picks the right
            // picture and shows those in use.
            m_pSkillIcons[j] = spriteOf(kSkillIcons[0]);
            const float iconWidth = sizeOf(m_pSkillIcons[j]).width;
            m_pSkillIcons[j]->setPosition(skills->getPosition().x + 1.2f * size.width + 1.3f * j * iconWidth,
                                          skills->getPosition().y);
            m_pSkillIcons[j]->setVisible(false);
            m_pValuePanel->addChild(m_pSkillIcons[j]);
        }
    }

    m_pPriceCaption = labelOf(texts->request("szValueUpdate"), 17);
    m_pValuePanel->addChild(m_pPriceCaption);
    m_pPriceIcon = spriteOf(kGoldIcon);
    m_pValuePanel->addChild(m_pPriceIcon);
    m_pPriceLabel = labelOf("0", 20 / 1.1f);
    m_pValuePanel->addChild(m_pPriceLabel);
    // Needs the caption, icon and price made just above.
    placePrice();
}

// Lays out the price line and the level number from the current text widths. The labels are placed
// by their centres, so this has to run again after each text change, or they would overlap or
// drift apart.
void KORSceneUpdate::placePrice() {
    // The caption's text changes between buying and upgrading; the icon and price follow it.
    const float H = sizeOf(m_pValuePanel).height;
    const engine::Size caption = sizeOf(m_pPriceCaption);
    m_pPriceCaption->setPosition(0.9f * caption.width, H / 7 - caption.height / 2);
    const engine::Vec2 at = m_pPriceCaption->getPosition();
    const float iconWidth = sizeOf(m_pPriceIcon).width;
    // With a caption 50 wide its centre is at 45 and the icon's at 45 + 60 = 105. With an icon 20
    // wide the price then starts at 117, just clear of the icon's edge at 115.
    m_pPriceIcon->setPosition(at.x + 1.2f * caption.width, at.y);
    m_pPriceLabel->setPosition(m_pPriceIcon->getPosition().x + iconWidth * 0.6f + sizeOf(m_pPriceLabel).width / 2,
                               at.y);
    if (m_pItemLevelLabel) {
        const engine::Size level = sizeOf(m_pLevelCaption);
        // The number starts 6 units after its caption, however many digits it has.
        m_pItemLevelLabel->setPosition(m_pLevelCaption->getPosition().x + level.width * 0.5f + 6 +
                                           sizeOf(m_pItemLevelLabel).width / 2,
                                       m_pLevelCaption->getPosition().y);
    }
}

// The three parts of the price line appear and vanish together; an item at its top level shows
// none of them.
void KORSceneUpdate::showPrice(bool visible) {
    for (engine::Node* node : {static_cast<engine::Node*>(m_pPriceCaption), static_cast<engine::Node*>(m_pPriceIcon),
                               static_cast<engine::Node*>(m_pPriceLabel)})
        if (node) node->setVisible(visible);
}

void KORSceneUpdate::setEquipPicture(const char* picture) {
    if (auto* equip = dynamic_cast<ZDMenuItemImage*>(getEquipItem()))
        equip->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(picture));
}

// Redraws the right panel for the shown item. The mode's part runs first and fills in the upgrade
// price; a locked item then replaces it with the buying price, and only after that is the line
// laid out.
void KORSceneUpdate::updateValue() {
    engine::log::write("******update value*****");
    const bool unlocked = getCurItemIsUnlockById(m_iShownItem);
    const bool top = getCurItemIsTopById(m_iShownItem);
    // The top flag was read before the mode's update, which may only now discover the top; in that
    // case updateModeValue turns the button off itself.
    if (engine::MenuItem* update = getUpdateItem()) update->setEnabled(unlocked && !top);
    switch (m_iMode) {
        case kModeSheild: updateSheildValue(); break;
        case kModeWeapon: updateWeaponValue(); break;
        default: updateChValue(); break;
    }
    ZDDictionary* texts = ZDDictionary::getInstance();
    if (unlocked) {
        setEquipPicture(kEquipPicture);
        m_pPriceCaption->setString(texts->request("szValueUpdate"));
    } else {
        const Price price = buyingPrice(m_iMode, m_iShownItem);
        setEquipPicture(kBuyPicture);
        m_pPriceCaption->setString(texts->request("szValueBuy"));
        m_pPriceIcon->setSpriteFrame(price.currency == kDiamond ? kDiamondIcon : kGoldIcon);
        m_pPriceLabel->setString(std::to_string(price.amount));
        // updateModeValue may have hidden the price line, but a locked item still has a price to
        // show.
        showPrice(true);
    }
    placePrice();
    updateAllValue();
}

// The three kinds share one routine; what differs comes from KORUpgradeMode and itemRecord.
void KORSceneUpdate::updateSheildValue() { updateModeValue(); }
void KORSceneUpdate::updateWeaponValue() { updateModeValue(); }
void KORSceneUpdate::updateChValue() { updateModeValue(); }

// Fills in the picture, name, level, bars and stars, then the price of the next level. The level
// is read from the profile each time, so an upgrade shows up without being passed in.
void KORSceneUpdate::updateModeValue() {
    const KORUpgradeMode& info = KORUpgradeMode::of(m_iMode);
    m_iShownLevel = getCurItemLevelById(m_iShownItem);
    const std::optional<ItemRecord> record = itemRecord(m_iShownItem, m_iShownLevel);
    // Without a data row the panel keeps what it showed before.
    if (!record || record->id <= 0) return;

    m_pInUseBadge->setVisible(m_iShownItem == getCurItemUseIdByMode());
    m_pItemPicture->setSpriteFrame(info.pictures[m_iShownItem]);
    m_pNameLabel2->setString(ZDDictionary::getInstance()->request(info.nameKey, m_iShownItem));
    m_pNameLabel2->setPosition(0.7f * sizeOf(m_pNameLabel2).width, m_pNameLabel2->getPosition().y);
    m_pItemLevelLabel->setString(std::to_string(m_iShownLevel + 1));
    for (int i = 0; i < info.bars; ++i) {
        if (!m_pBars[i]) continue;
        m_pBars[i]->setPersent(record->fill[i]);
        // The fill follows the level, while the board behind it comes from a table by item and
        // stays the same at every level.
        m_pBars[i]->setBoardPersent(info.board[i][m_iShownItem]);
    }
    // Star 0 is the rightmost, so the row is filled from the right.
    for (int i = 0; i < kStars; ++i) m_pStars[i]->setVisible(i < info.stars[m_iShownItem]);
    fitNameBeforeStars();
    if (m_iMode == kModeWeapon) updateWeaponSkill();

    // The price of an upgrade stands in the row of the level it leads to. At stored level 2, shown
    // as 3, this asks for level 3, which is row 4 of the table.
    const std::optional<ItemRecord> next = itemRecord(m_iShownItem, m_iShownLevel + 1);
    if (next && next->conPrice > 0) {
        showPrice(true);
        m_pPriceIcon->setSpriteFrame(next->conType == kDiamond ? kDiamondIcon : kGoldIcon);
        m_pPriceLabel->setString(std::to_string(next->conPrice));
        return;
    }
    // No next level, or one that asks nothing: this is the top.
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // Stored in the profile, so the upgrade button starts out disabled the next time this item is
    // opened.
    switch (m_iMode) {
        case kModeSheild: profile->setIsTopSheildById(m_iShownItem, true); break;
        case kModeWeapon: profile->setIsTopWeaponById(m_iShownItem, true); break;
        default: profile->setIsTopCharById(m_iShownItem, true); break;
    }
    if (engine::MenuItem* update = getUpdateItem()) update->setEnabled(false);
    showPrice(false);
}

// Shows an icon for each skill the weapon has at the shown level. An icon keeps its own slot, so
// an empty first skill leaves a gap rather than moving the others up.
void KORSceneUpdate::updateWeaponSkill() {
    const std::optional<ItemRecord> record = itemRecord(m_iShownItem, m_iShownLevel);
    if (!record || record->id <= 0) return;
    // Hidden first, because the loop below only turns icons on; those of the previous weapon would
    // otherwise stay.
    for (engine::Sprite* icon : m_pSkillIcons)
        if (icon) icon->setVisible(false);
    for (int j = 0; j < 3; ++j) {
        const int skill = record->skills[j];
        if (skill <= 0 || !m_pSkillIcons[j]) continue;
        auto data = KORXMLReader::getInstance()->getSkillData(skill, 0);
        if (!data || data->getId() <= 0) continue;
        const int effect = data->getEffect();
        // Guards the picture lookup: effect 1 reads index 0 and effect 3 index 2, and anything
        // else shows no icon.
        if (effect < 1 || effect > 3) continue;
        m_pSkillIcons[j]->setSpriteFrame(kSkillIcons[effect - 1]);
        m_pSkillIcons[j]->setVisible(true);
    }
}

// Rewrites the level text in the shown item's row only: stored level 4 reads "5 lvl". If the row,
// its button or the text is missing, nothing happens.
void KORSceneUpdate::updateListViewLevel() {
    engine::Widget* row = m_pListView ? m_pListView->getItem(static_cast<size_t>(m_iShownItem)) : nullptr;
    engine::Node* button = row ? row->getChildByTag(KORUpgradeRow::kRowButtonTag) : nullptr;
    if (auto* level = button ? dynamic_cast<engine::TextBox*>(button->getChildByTag(KORUpgradeRow::kRowLevelTag)) : nullptr)
        level->setString(std::to_string(getCurItemLevelById(m_iShownItem) + 1) + " lvl");
}

// Pays for the next level, stores it and refreshes both the list row and the panel.
void KORSceneUpdate::updateCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonUpdate();
    const int level = getCurItemLevelById(m_iShownItem);
    const std::optional<ItemRecord> next = itemRecord(m_iShownItem, level + 1);
    // A missing next level, or one that asks no price, is the top: nothing to raise.
    if (!next || next->level <= 0 || next->conPrice <= 0) return;
    // If the money is short, updateCost has already opened the shop or an offer; the level stays,
    // and the refresh below shows the same values again.
    if (updateCost(next->conType, next->conPrice)) {
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        // Levels are handed to the profile as int8_t, so 127 is the highest that passes unchanged.
        const auto raised = static_cast<int8_t>(level + 1);
        switch (m_iMode) {
            case kModeSheild: profile->setSheildLVLById(m_iShownItem, raised); break;
            case kModeWeapon: profile->setWeaponLVLById(m_iShownItem, raised); break;
            default: profile->setCharLVLById(m_iShownItem, raised); break;
        }
    }
    updateListViewLevel();
    updateValue();
}

// Equips the shown item, buying it first if it is still locked. A purchase therefore always ends
// with the item in use.
void KORSceneUpdate::equipCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonEquip();
    if (!getCurItemIsUnlockById(m_iShownItem)) {
        const Price price = buyingPrice(m_iMode, m_iShownItem);
        // Without payment the item stays locked and the one in use does not change.
        if (!updateCost(price.currency, price.amount)) return;
        setCurItemIsUnlockById(m_iShownItem, true);
        setEquipPicture(kEquipPicture);
    }
    // Read before the profile is changed below; afterwards the old row could no longer be found to
    // take its badge away.
    const int inUse = getCurItemUseIdByMode();
    // The old row loses its badge and the shown row gains it. If both are the same item, each pass
    // shows the badge, so it stays on.
    for (int id : {inUse, m_iShownItem}) {
        engine::Widget* row = m_pListView->getItem(static_cast<size_t>(std::max(id, 0)));
        engine::Node* button = row ? row->getChildByTag(KORUpgradeRow::kRowButtonTag) : nullptr;
        if (!button) continue;
        if (engine::Node* badge = button->getChildByTag(KORUpgradeRow::kRowBadgeTag)) badge->setVisible(id == m_iShownItem);
        // Follows the unlock flag, which a purchase has already set above, so the lock vanishes
        // with the same tap.
        if (engine::Node* lock = button->getChildByTag(KORUpgradeRow::kRowLockTag)) lock->setVisible(!getCurItemIsUnlockById(id));
    }
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    const auto shown = static_cast<int8_t>(m_iShownItem);
    switch (m_iMode) {
        case kModeSheild: profile->setCurShield(shown); break;
        case kModeWeapon: profile->setCurWeapon(shown); break;
        default:
            profile->setCurCharacter(shown);
            // Called once the new character is stored; the other two modes have no need of it.
            setHeadIcon();
            break;
    }
    m_pInUseBadge->setVisible(true);
    updateValue();
}

// Moves the highlight to the chosen row and shows that item. This is browsing only: nothing is
// bought or equipped.
void KORSceneUpdate::seletedItemEvent(engine::ListView* sender, engine::ListViewEvent event) {
    if (event != engine::ListViewEvent::SelectionEnded) return;
    ZDAudio::playEffectButtonCommon();
    // Before any selection, or after its row went, the list has no selected row.
    const int selected = sender ? sender->getCurSelectedIndex() : -1;
    // Checked against the mode's items as well as the rows present, since the index is used for
    // the picture tables and for the list.
    if (selected < 0 || selected >= itemCount(m_iMode) || selected >= static_cast<int>(sender->getItems().size()))
        return;
    if (selected == m_iShownItem) return;
    auto rowButton = [this](int id) -> engine::Button* {
        engine::Widget* row = m_pListView->getItem(static_cast<size_t>(id));
        return row ? dynamic_cast<engine::Button*>(row->getChildByTag(KORUpgradeRow::kRowButtonTag)) : nullptr;
    };
    // Both rows are repainted before m_iShownItem changes, because it still names the row that
    // loses the highlight.
    if (engine::Button* button = rowButton(selected)) button->loadNormalPicture(KORUpgradeRow::kShownRowPicture);
    if (engine::Button* button = rowButton(m_iShownItem)) button->loadNormalPicture(KORUpgradeRow::kRowPicture);
    m_iShownItem = selected;
    updateValue();
}

void KORSceneUpdate::buttomBar() {
    const float listX = m_pListPanel->getPosition().x;
    // Creates a button, adds it to the menu and returns it unplaced. The frame is set inside, so
    // the caller can measure the result and position it.
    auto add = [this](const char* picture, int tag, engine::MenuItem::Callback callback) {
        ZDMenuItemImage* item = ZDMenuItemImage::create("", "", "", std::move(callback));
        item->setName(tag == kBackTag ? "back" : tag == kShopTag ? "shop-button" : "play");
        item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(picture));
        item->setTag(tag);
        m_pMenu->addChild(item);
        return item;
    };
    ZDMenuItemImage* back = add("anniu5-zhuangbeijiemian.png", kBackTag,
                                [this](engine::MenuItem* sender) { backCallback(sender); });
    const engine::Size size = sizeOf(back);
    const float y = designOrigin().y + size.height / 2 + 4.8f;
    // Back and shop stand evenly about the list panel's centre, both spaced by the back button's
    // width: at 100 wide, 80 to either side.
    back->setPosition(listX - 0.8f * size.width, y);
    ZDMenuItemImage* shop = add("anniu8-zhuangbeijiemian.png", kShopTag,
                                [this](engine::MenuItem* sender) { shopCallback(sender); });
    shop->setPosition(listX + 0.8f * size.width, y);
    ZDMenuItemImage* play = add("anniu1-zhuangbeijiemian.png", kPlayTag,
                                [this](engine::MenuItem* sender) { playCallback(sender); });
    const engine::Size playSize = sizeOf(play);
    // Centred under the info panel, using its own height because its picture differs from the
    // other two.
    play->setPosition(m_pInfoPanel->getPosition().x, designOrigin().y + playSize.height / 2 + 7.2f);
    // The stored floor counts from zero, so 0 reads "1 F".
    if (engine::TextLabel* floor = engine::TextLabel::create(
            std::to_string(ZDEncrypt::getInstance()->getCurChapterLvl() + 1) + " F", "", 34 / 1.1f)) {
        // The label hangs to the right of the button, a tenth of its own width clear of the edge.
        floor->setPosition(playSize.width + 0.6f * sizeOf(floor).width, playSize.height / 2);
        play->addChild(floor);
    }
}

void KORSceneUpdate::backCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonCommon();
    // If the equipment scene cannot be made, this one stays on screen.
    if (KORSceneEquip* equip = KORSceneEquip::create()) engine::Stage::instance().replaceScene(equip);
}

void KORSceneUpdate::shopCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonShop();
    openShop(kDiamondTab);
}

// The floor starts only if chargeFloorStart agrees; on a refusal the player stays here, without
// the click.
void KORSceneUpdate::playCallback(engine::MenuItem* sender) {
    (void)sender;
    if (!chargeFloorStart(true)) return;
    ZDAudio::playEffectButtonCommon();
    startBattleScene();
}
