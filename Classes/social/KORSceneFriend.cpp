/*
 * Builds the friends screen and keeps its two lists in step with the friend flags stored in the
 * profile. initMenuLayer makes the panel and lists first, then the tabs and buttons placed against
 * the panel, and init afterwards checks that the needed parts exist. Both lists share m_vShown,
 * the robots behind the rows last built, so opening the friends tab or drawing new robots refills
 * it before making rows. A tap on a card or delete button is traced to its row number, which picks
 * the robot in m_vShown whose profile flag is then changed.
 */
#include "social/KORSceneFriend.h"

#include <stdlib.h>

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBox.h"
#include "engine/ui/TextInput.h"
#include "profile/Robot.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDesign.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"
#include "social/KORSocialFlow.h"

namespace {

constexpr float kTabFontSize = 19.99998f;
constexpr const char* kPanelPicture = "diban19-haoyoujiemian.png";
constexpr const char* kRowPicture = "diban23-xitongjiemian.png";
constexpr const char* kCardPicture = "diban21-sousuohaoyoujiemian.png";
constexpr const char* kHeadFrame = "diban-1-touxiang.png";

engine::Vec2 centre() { return zd_design::point(400, 240); }

std::string robotName(const Robot& robot) { return ZDDictionary::getInstance()->request(kRobotNameKey, robot.id); }
std::string robotFloor(const Robot& robot) { return std::to_string(robot.floor) + " F"; }

// Null when the box can't be made, so callers test the result before placing it.
engine::TextBox* blackText(const std::string& text, float size) {
    engine::TextBox* box = engine::TextBox::create(text, "", size);
    if (box) box->setTextColor({0, 0, 0});
    return box;
}

ZDMenuItemImage* frameItem(const char* frame, engine::MenuItem::Callback callback) {
    return ZDMenuItemImage::create(frame, "", "", std::move(callback));
}

}  // namespace

KORSceneFriend* KORSceneFriend::create() { return engine::makeAutoreleased<KORSceneFriend>(); }

// The builders return nothing, so a failure shows up here as a null member. friendCallback uses
// the lists, the tabs and the near button without testing them, which is why those are required.
// m_pSearchItem and m_pSearchInput may stay null: no callback uses the first, and the second is
// tested before use.
bool KORSceneFriend::init() {
    if (!KORSceneBase::init()) return false;
    setName(kSceneName);
    if (m_pPanel && m_pListMine && m_pListSearch && m_pMineTab && m_pSearchTab && m_pSearchNear) return true;
    engine::log::write("KORSceneFriend: the screen could not be built");
    return false;
}

void KORSceneFriend::initMenuLayer() {
    KORSceneBase::initMenuLayer();
    // The panel comes first: the lists are its children, and the tabs and bottom buttons read its
    // bounding box. Without it the rest is skipped and init fails.
    initListView();
    if (!m_pPanel) return;
    initTabMenu();
    m_pSearchNear = frameItem("anniu37-sousuohaoyoujiemian2.png", [this](engine::MenuItem* s) { searchNearCallback(s); });
    if (m_pSearchNear) {
        m_pSearchNear->setPosition(centre());
        // Hidden at first because the scene opens on the friends tab; friendCallback shows it when
        // the search tab is chosen.
        m_pSearchNear->setVisible(false);
        m_pMenu->addChild(m_pSearchNear);
    }
    buttomBar();
}

void KORSceneFriend::initListView() {
    m_pPanel = engine::Sprite::createWithSpriteFrameName(kPanelPicture);
    if (!m_pPanel) return;
    const engine::Size panel = m_pPanel->getContentSize();
    // Hangs the panel 9.6 below the top bar. The position is the panel's centre, hence the half
    // height: with the bar's lower edge at 400 and a panel 300 high, the centre is at 240.4 and
    // the upper edge at 390.4.
    m_pPanel->setPosition(m_pTopBar->getPosition().x, m_pTopBar->getBoundingBox().minY() - panel.height * 0.5f - 9.6f);
    m_pMenuLayer->addChild(m_pPanel);
    listViewSearch();
    listViewMine();
    // The search list has no rows until the first draw. It is hidden and takes no touches, so that
    // it doesn't get in the way of the friends list in the same place.
    if (m_pListSearch) {
        m_pListSearch->setVisible(false);
        m_pListSearch->setTouchEnabled(false);
    }
}

void KORSceneFriend::listViewSearch() {
    const engine::Size panel = m_pPanel->getContentSize();
    m_pListSearch = engine::ListView::create();
    if (!m_pListSearch) return;
    m_pListSearch->setDirection(engine::ScrollDirection::Vertical);
    m_pListSearch->setGravity(engine::ListGravity::Left);
    m_pListSearch->setTouchEnabled(true);
    m_pListSearch->setBounceEnabled(true);
    m_pListSearch->setInertiaScrollEnabled(true);
    m_pListSearch->setContentSize({panel.width * 0.98f, panel.height * 0.75f});
    m_pListSearch->setAnchorPoint({0.5f, 0.5f});
    m_pListSearch->setPosition(panel.width * 0.5f, panel.height * 0.5f);
    m_pListSearch->setItemHandler([this](engine::ListView* list, engine::ListViewEvent event) {
        seletedSearchEvent(list, event);
    });
    m_pPanel->addChild(m_pListSearch);
}

void KORSceneFriend::listViewMine() {
    const engine::Size panel = m_pPanel->getContentSize();
    m_pListMine = engine::ListView::create();
    if (!m_pListMine) return;
    m_pListMine->setDirection(engine::ScrollDirection::Both);
    m_pListMine->setTouchEnabled(true);
    m_pListMine->setBounceEnabled(true);
    m_pListMine->setContentSize({panel.width * 0.95f, panel.height * 0.8f});
    m_pListMine->setAnchorPoint({0.5f, 0.5f});
    m_pListMine->setPosition(panel.width * 0.5f, panel.height * 0.48f);
    m_pListMine->setItemHandler([this](engine::ListView* list, engine::ListViewEvent event) {
        seletedMineEvent(list, event);
    });
    m_pPanel->addChild(m_pListMine);
    // Comes last because the rows take their width from the list's content size, set above.
    listViewMineLoadData();
}

void KORSceneFriend::initTabMenu() {
    // `side` is -1 or 1 and shifts the tab by half its width, so two tabs of equal width meet at
    // the screen centre: at width 120 their centres lie 60 to the left and right of it. The tab's
    // top edge ends up a tenth of its height below the panel's top.
    auto makeTab = [this](const char* normal, int tag, const char* key, float side) -> engine::ImageMenuItem* {
        engine::ImageMenuItem* tab = engine::ImageMenuItem::create(normal, kActiveTab, "",
                                                                   [this](engine::MenuItem* s) { friendCallback(s); });
        if (!tab) return nullptr;
        const engine::Size size = tab->getContentSize();
        tab->setTag(tag);
        tab->setPosition(centre().x + side * size.width * 0.5f,
                         m_pPanel->getBoundingBox().maxY() - size.height * 0.6f);
        if (engine::TextLabel* label = engine::TextLabel::create(ZDDictionary::getInstance()->request(key), "", kTabFontSize)) {
            label->setColor({0, 0, 0});
            label->setPosition(size.width * 0.5f, size.height * 0.5f);
            tab->addChild(label, 99);
        }
        m_pMenu->addChild(tab);
        return tab;
    };
    // The friends tab starts with the active picture to match the list shown first. The tags 10
    // and 11 matter by parity, as friendCallback takes them modulo 2.
    m_pMineTab = makeTab(kActiveTab, kMineTabTag, "szValueMine", -1);
    m_pSearchTab = makeTab(kIdleTab, kSearchTabTag, "szValueSearch", 1);
}

void KORSceneFriend::buttomBar() {
    const engine::Rect panel = m_pPanel->getBoundingBox();
    const float oy = designOrigin().y;
    ZDMenuItemImage* back = frameItem("anniu5-zhuangbeijiemian.png", [this](engine::MenuItem* s) { backCallback(s); });
    ZDMenuItemImage* shop = frameItem("anniu8-zhuangbeijiemian.png", [this](engine::MenuItem* s) { shopCallback(s); });
    // Back and shop go in together or not at all. The search button below is also skipped then,
    // which init accepts.
    if (!back || !shop) return;
    back->setName(kBackName);
    const engine::Size backSize = back->getContentSize();
    const float y = backSize.height * 0.5f + 4.8f + oy;
    // Measured from the panel's left edge: with both buttons 100 wide, back spans 30 to 130 and
    // shop 170 to 270. Both share the y worked out from back's height.
    back->setPosition(panel.minX() + backSize.width * 0.8f, y);
    shop->setPosition(panel.minX() + shop->getContentSize().width * 2.2f, y);
    m_pMenu->addChild(back);
    m_pMenu->addChild(shop);

    // The name search box exists but is never shown: a search by name finds nobody among robots.
    if (engine::ImageMenuItem* box = engine::ImageMenuItem::create("diban22-sousuohaoyoujiemian.png", "", "",
                                                                   [this](engine::MenuItem* s) { inputCallback(s); })) {
        box->setPosition(centre().x, y);
        box->setVisible(false);
        m_pSearchInput = engine::TextInput::create(ZDDictionary::getInstance()->request("szValueFirstSearchHint"), "",
                                                   kTabFontSize);
        if (m_pSearchInput) {
            m_pSearchInput->setPosition(box->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f);
            m_pSearchInput->setVisible(false);
            box->addChild(m_pSearchInput);
        }
        m_pMenu->addChild(box);
    }

    m_pSearchItem = frameItem("anniu36-sousuohaoyoujiemian.png", [this](engine::MenuItem* s) { searchFriendCallback(s); });
    if (m_pSearchItem) {
        m_pSearchItem->setPosition(panel.maxX() - m_pSearchItem->getContentSize().width * 0.5f - 8, y);
        m_pMenu->addChild(m_pSearchItem);
    }
}

// Tag 11 gives 1, the search tab, and tag 10 gives 0, the friends tab. The search list is hidden
// either way: it comes back only with a new draw, because m_vShown may by then hold friends
// instead of the robots on the old cards. Touch is switched along with visibility, so that a
// hidden list doesn't take touches meant for the visible one.
void KORSceneFriend::friendCallback(engine::MenuItem* sender) {
    const int tab = sender->getTag() % 2;
    ZDAudio::playEffectButtonCommon();
    m_pSearchTab->setNormalImage(engine::Sprite::createWithSpriteFrameName(tab == 1 ? kActiveTab : kIdleTab));
    m_pMineTab->setNormalImage(engine::Sprite::createWithSpriteFrameName(tab == 1 ? kIdleTab : kActiveTab));
    m_pListSearch->setVisible(false);
    m_pListSearch->setTouchEnabled(false);
    if (tab == 1) {
        m_pListMine->setVisible(false);
        m_pListMine->setTouchEnabled(false);
        m_pSearchNear->setVisible(true);
    } else {
        m_pListMine->setVisible(true);
        m_pListMine->setTouchEnabled(true);
        m_pSearchNear->setVisible(false);
        // Rebuilt from the profile on every switch, so friends added on the search tab appear and
        // m_vShown matches this list again.
        listViewMineLoadData();
    }
}

// Draws kSearchDraws robots and shows them two to a row. `sender` is the near button when that was
// tapped, and null when searchFriendCallback calls, which hides the button itself.
void KORSceneFriend::searchNearCallback(engine::MenuItem* sender) {
    ZDAudio::playEffectButtonCommon();
    if (sender) sender->setVisible(false);
    m_pListSearch->setVisible(true);
    m_pListSearch->setTouchEnabled(true);
    m_vShown.clear();
    const auto& roster = robotRoster();
    // The remainder is 0 to 99, so the roster must hold at least 100 robots. The draws are
    // independent: one robot can come up twice, and so can robots who are friends already. The
    // pointers outlive this call in m_vShown, so the roster must not move or be freed while the
    // scene uses them.
    for (int i = 0; i < kSearchDraws; ++i) m_vShown.push_back(&roster[lrand48() % 100]);
    m_pListSearch->removeAllItems();
    // Runs after m_vShown is filled, because listViewItemSearch reads it. Six draws give rows 0, 1
    // and 2; with an odd number of draws the last robot would get no row.
    for (int row = 0; row < static_cast<int>(m_vShown.size()) / 2; ++row)
        if (engine::Widget* item = listViewItemSearch(row)) m_pListSearch->pushBackItem(item);
}

// Works from either tab. friendCallback switches to the search tab but also shows the near button
// and hides the search list, so hiding the button and making the draw both have to come after it.
void KORSceneFriend::searchFriendCallback(engine::MenuItem*) {
    friendCallback(m_pSearchTab);
    m_pSearchNear->setVisible(false);
    searchNearCallback(nullptr);
}

void KORSceneFriend::listViewMineLoadData() {
    m_vShown.clear();
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    const auto& roster = robotRoster();
    // The friend flags are numbered from 0 like the roster, while robot.id counts from 1. The
    // button handlers reach a flag as robot.id - 1, so the roster must stay in id order:
    // roster[36] has to be the robot with id 37.
    for (int index = 0; index < static_cast<int>(roster.size()); ++index)
        if (profile->getIsFriendById(index)) m_vShown.push_back(&roster[index]);
    m_pListMine->removeAllItems();
    for (int i = 0; i < static_cast<int>(m_vShown.size()); ++i)
        if (engine::Widget* item = listViewItemMine(i)) m_pListMine->pushBackItem(item);
}

// `index` must be valid in m_vShown. Without the background picture there is no row, while a
// missing head, text or button is just left out.
engine::Widget* KORSceneFriend::listViewItemMine(int index) {
    const Robot& robot = *m_vShown[index];
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kRowPicture);
    if (!background) return nullptr;
    const engine::Size bg = background->getContentSize();
    engine::Panel* row = engine::Panel::create({m_pListMine->getContentSize().width, bg.height * 1.08f});
    const engine::Size size = row->getContentSize();
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    row->addChild(background);

    if (engine::ImageView* frame = engine::ImageView::create(kHeadFrame)) {
        const engine::Vec2 at{frame->getContentSize().width * 0.7f, bg.height * 0.5f};
        frame->setPosition(at);
        background->addChild(frame);
        // `character` counts from 1, while headPicture is given a number from 0.
        if (engine::ImageView* head = engine::ImageView::create(headPicture(robot.character - 1))) {
            head->setPosition(at);
            background->addChild(head);
        }
    }
    if (engine::TextBox* name = blackText(robotName(robot), 19)) {
        name->setPosition(bg.width * 0.5f, bg.height * 0.5f + 9.6f);
        background->addChild(name);
    }
    if (engine::TextBox* floor = blackText(robotFloor(robot), 19)) {
        floor->setPosition(bg.width * 0.5f, bg.height * 0.5f - 9.6f);
        background->addChild(floor);
    }
    if (engine::Button* remove = engine::Button::create("anniu31-haoyoujiemian.png")) {
        // Placed from the row's right edge, past the send button's place: with buttons 100 wide in
        // a row 700 wide, this one spans 480 to 580 and the hidden one 590 to 690.
        remove->setPosition(size.width - remove->getContentSize().width * 1.7f, size.height * 0.5f);
        remove->setTouchHandler([this](engine::Widget* w, engine::TouchPhase phase) { deleteButton(w, phase); });
        row->addChild(remove);
    }
    if (engine::Button* send = engine::Button::create("anniu32-haoyoujiemian.png")) {
        send->setPosition(size.width - send->getContentSize().width * 0.6f, size.height * 0.5f);
        // Gifts are sent from the hub's rank list; here the button stays hidden.
        send->setVisible(false);
        row->addChild(send);
    }
    return row;
}

// Builds one row of two cards from the robots at 2 * row and 2 * row + 1 in m_vShown: row 2 holds
// robots 4 and 5. addFriButton works out the same number from the row and the card's tag, so the
// two must be changed together.
engine::Widget* KORSceneFriend::listViewItemSearch(int row) {
    engine::Panel* item = engine::Panel::create();
    item->setTouchEnabled(true);
    const ZDEncrypt* profile = ZDEncrypt::getInstance();
    engine::Size cardSize;
    for (int column = 0; column < 2; ++column) {
        const size_t shown = static_cast<size_t>(2 * row + column);
        if (shown >= m_vShown.size()) break;
        const Robot& robot = *m_vShown[shown];
        engine::Button* card = engine::Button::create(kCardPicture, kCardPicture);
        if (!card) return nullptr;
        cardSize = card->getContentSize();
        const float side = column == 0 ? -1.0f : 1.0f;
        card->setTag(column);
        card->setPosition(m_pListSearch->getContentSize().width * 0.5f + side * cardSize.width * 0.5f,
                          cardSize.height * 0.5f);
        card->setTouchHandler([this](engine::Widget* w, engine::TouchPhase phase) { addFriButton(w, phase); });
        item->addChild(card);

        if (engine::ImageView* head = engine::ImageView::create(headPicture(robot.character - 1))) {
            head->setPosition(head->getContentSize().width * 0.6f, cardSize.height * 0.5f);
            card->addChild(head);
        }
        if (engine::TextBox* name = blackText(robotName(robot), 16)) {
            name->setPosition(cardSize.width * 0.5f, cardSize.height * 0.5f + name->getContentSize().height * 0.7f);
            card->addChild(name);
        }
        if (engine::TextBox* floor = blackText(robotFloor(robot), 16)) {
            floor->setPosition(cardSize.width * 0.5f, cardSize.height * 0.5f - floor->getContentSize().height * 0.7f);
            card->addChild(floor);
        }
        const bool isFriend = profile->getIsFriendById(robot.id - 1);
        if (engine::ImageView* state = engine::ImageView::create(isFriend ? kFriendIcon : kCanAddIcon)) {
            // Lets addFriButton find this icon among the card's children and change its picture
            // without rebuilding the row.
            state->setTag(kStateIconTag);
            state->setPosition(cardSize.width - state->getContentSize().width, cardSize.height * 0.5f);
            card->addChild(state);
        }
    }
    // Set at the end because the size comes from the cards. The extra 14% of height leaves a gap
    // between rows.
    item->setContentSize({cardSize.width * 2.1f, cardSize.height * 1.14f});
    return item;
}

// Climbs from the pressed widget through its parents until the list knows one as its item. Cards
// and delete buttons are direct children of their row, so the second node tried is the match;
// nodes that aren't widgets are skipped.
int KORSceneFriend::rowOf(engine::ListView* list, engine::Widget* widget) {
    for (engine::Node* node = widget; node; node = node->getParent())
        if (auto* row = dynamic_cast<engine::Widget*>(node); row && list->getIndex(row) >= 0) return list->getIndex(row);
    return -1;
}

void KORSceneFriend::addFriButton(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    ZDAudio::playEffectButtonCommon();
    // The pressed card's own row: the remembered selection may belong to another touch.
    const int row = rowOf(m_pListSearch, sender);
    const int shown = row * 2 + sender->getTag() % 10;
    // In row 1 the right-hand card gives 1 * 2 + 1 = 3. A widget outside the list has row -1,
    // which makes `shown` negative, so this test must come before m_vShown is read.
    if (row < 0 || shown >= static_cast<int>(m_vShown.size())) return;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // With 49 friends one more is accepted; at 50 the tap only clicks.
    if (profile->getFriendCnt() >= kFriendLimit) return;
    const Robot& robot = *m_vShown[shown];
    if (profile->getIsFriendById(robot.id - 1)) return;
    profile->setIsFriendById(robot.id - 1, true);
    if (auto* state = dynamic_cast<engine::ImageView*>(sender->getChildByTag(kStateIconTag)))
        state->loadPicture(kFriendIcon);
}

void KORSceneFriend::deleteButton(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    const int row = rowOf(m_pListMine, sender);
    if (row < 0 || row >= static_cast<int>(m_vShown.size())) return;
    // Refers to the robot in the roster, not to the vector's slot, so it stays valid after the
    // erase.
    const Robot& robot = *m_vShown[row];
    m_vShown.erase(m_vShown.begin() + row);
    // The vector and the list lose the same number, which keeps the later rows aligned: after row
    // 1 goes, the old row 2 is row 1 in both. The pressed button belongs to the removed row, so
    // `sender` is not used from here on.
    m_pListMine->removeItem(static_cast<size_t>(row));
    ZDEncrypt::getInstance()->setIsFriendById(robot.id - 1, false);
}

// The buttons find their own row, so a selection only clicks.
void KORSceneFriend::seletedMineEvent(engine::ListView*, engine::ListViewEvent event) {
    if (event == engine::ListViewEvent::SelectionEnded) ZDAudio::playEffectButtonCommon();
}

void KORSceneFriend::seletedSearchEvent(engine::ListView*, engine::ListViewEvent event) {
    if (event != engine::ListViewEvent::SelectionEnded) return;
    ZDAudio::playEffectButtonCommon();
    engine::log::write("SysEvent");
}

void KORSceneFriend::inputCallback(engine::MenuItem*) {
    // The input is optional; buttomBar may have left it null.
    if (m_pSearchInput) m_pSearchInput->attachKeyboard();
}

void KORSceneFriend::backCallback(engine::MenuItem*) { KORSocialFlow::backToEquip(); }

void KORSceneFriend::shopCallback(engine::MenuItem*) { KORSocialFlow::openShop(); }
