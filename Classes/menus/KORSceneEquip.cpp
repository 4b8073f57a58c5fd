/*
 * Builds the hub between battles: a ranking of the player and friends on the left, the chosen
 * character on the right, and buttons for upgrades, play, shop and the social scenes. The
 * initMenuLayer steps place each part relative to earlier ones, reading everything from the
 * profile as they go. Button presses either replace the running scene or, for a gift in the
 * ranking, change the profile and the pressed row in place. Profile indices are 0-based while
 * ranking entries count from 1, so values are shifted by one wherever the two meet.
 */
#include "menus/KORSceneEquip.h"

#include <algorithm>
#include <map>

#include "common/KORSceneMakers.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBox.h"
#include "menus/KORSceneMain.h"
#include "menus/KORSceneUpdate.h"
#include "net/qGameClient.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Room beside the digits inside the messages badge.
constexpr float kBadgePadding = 10;

constexpr const char* kFigures[] = {"renwutubiao2.png", "renwutubiao3.png", "renwutubiao5.png", "renwutubiao1.png",
                                    "renwutubiao4.png"};
constexpr const char* kMedals[] = {"tubiao1-zhuangbeijiemian.png", "tubiao2-zhuangbeijiemian.png",
                                   "tubiao3-zhuangbeijiemian.png"};
constexpr const char* kRowPicture = "diban4-zhuangbeijiemian.png";
constexpr engine::Rgb kOwnRowTint{170, 170, 170};
constexpr float kRowTextSize = 23;
constexpr engine::Rgb kRowTextColor{34, 106, 171};
constexpr float kFloorLabelSize = 34 / 1.1f;

// The player's own ranking entry. There is just this one, so its address is what marks the
// player's row; initRankList refills it from the profile.
Robot g_ownEntry{static_cast<int8_t>(KORSceneEquip::kOwnId), 1, 1};

engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

// Falls back to an empty sprite when the frame is missing, so the layout code can go on without
// testing for null.
engine::Sprite* spriteOf(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// Makes a button that getButton can find by tag and, for the tags in the map, gives it a fixed
// name as well. The map is built on the first call and then kept.
ZDMenuItemImage* buttonOf(const char* picture, int tag, engine::MenuItem::Callback callback) {
    static const std::map<int, const char*> names = {
        {KORSceneEquip::kShieldTag, "upgrade-shield"}, {KORSceneEquip::kWeaponTag, "upgrade-weapon"},
        {KORSceneEquip::kCharacterTag, "upgrade-character"}, {KORSceneEquip::kPlayTag, "play"},
        {KORSceneEquip::kBackTag, "back"}, {KORSceneEquip::kMessageTag, "messages"},
        {KORSceneEquip::kFriendTag, "friends"}, {KORSceneEquip::kShopTag, "shop-button"}};
    ZDMenuItemImage* item = ZDMenuItemImage::create("", "", "", std::move(callback));
    if (auto found = names.find(tag); found != names.end()) item->setName(found->second);
    item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(picture));
    item->setTag(tag);
    return item;
}

float bottomOf(const engine::Node* node) { return node->getBoundingBox().minY(); }

}  // namespace

const Robot& KORSceneEquip::ownEntry() { return g_ownEntry; }

KORSceneEquip* KORSceneEquip::create() { return engine::makeAutoreleased<KORSceneEquip>(); }

bool KORSceneEquip::init() {
    if (!KORSceneBase::init()) return false;
    setName(kSceneName);
    return true;
}

// The order matters. The base goes first because the steps use its top bar, layer and menu;
// buttomBar takes its x from the left panel, and midWeaponSheild needs both the bottom bar and the
// right panel.
void KORSceneEquip::initMenuLayer() {
    KORSceneBase::initMenuLayer();
    leftRankList();
    rightCharacter();
    buttomBar();
    midWeaponSheild();
}

void KORSceneEquip::onEnter() {
    KORSceneBase::onEnter();
    g_msg_sig.connect(this, &KORSceneEquip::slot);
    // The scene is already connected at this point, so its own slot is among the receivers of this
    // message.
    g_msg_sig.emit(kHelloMessage, nullptr);
}

void KORSceneEquip::onExit() {
    // Undoes the connect of onEnter; otherwise the signal would keep a receiver that has left the
    // screen and may be destroyed.
    g_msg_sig.disconnect(this);
    KORSceneBase::onExit();
}

// Takes part in the signal but ignores every message and its payload.
void KORSceneEquip::slot(unsigned message, void* payload) {
    (void)message;
    (void)payload;
}

// Null when there is no menu yet, no child with that tag, or a child that is not a menu item, so
// callers must test the result.
engine::MenuItem* KORSceneEquip::getButton(int tag) const {
    return m_pMenu ? dynamic_cast<engine::MenuItem*>(m_pMenu->getChildByTag(tag)) : nullptr;
}

void KORSceneEquip::leftRankList() {
    m_pLeftPanel = spriteOf("diban2-zhuangbeijiemian.png");
    const engine::Size panel = sizeOf(m_pLeftPanel);
    const engine::Vec2 origin = designOrigin();
    // The panel's left edge lies 40 inside the design area and its top 4.8 below the top bar.
    m_pLeftPanel->setPosition(origin.x + panel.width / 2 + 40, bottomOf(m_pTopBar) - panel.height / 2 - 4.8f);
    m_pMenuLayer->addChild(m_pLeftPanel);
    initRankList();
    engine::Sprite* edge = spriteOf("diban7-zhuangbeijiemian.png");
    edge->setPosition(0, panel.height / 2);
    m_pLeftPanel->addChild(edge);
}

void KORSceneEquip::initRankList() {
    const engine::Size panel = sizeOf(m_pLeftPanel);
    m_pRankList = engine::ListView::create();
    m_pRankList->setDirection(engine::ScrollDirection::Vertical);
    m_pRankList->setTouchEnabled(true);
    m_pRankList->setBounceEnabled(true);
    m_pRankList->setInertiaScrollEnabled(true);
    m_pRankList->setContentSize({panel.width, panel.height * 0.9f});
    m_pRankList->setAnchorPoint({0.5f, 0.5f});
    m_pRankList->setPosition(panel.width / 2, panel.height / 2);
    m_pRankList->setItemHandler(
        [this](engine::ListView* sender, engine::ListViewEvent event) { rankListItemEvent(sender, event); });
    m_pLeftPanel->addChild(m_pRankList);

    ZDEncrypt* profile = ZDEncrypt::getInstance();
    g_ownEntry.id = static_cast<int8_t>(kOwnId);
    // Character index 2 and floor index 4 in the profile become character 3 and floor 5 here, the
    // 1-based form the roster's entries use too.
    g_ownEntry.character = static_cast<int8_t>(profile->getCurCharacter() + 1);
    g_ownEntry.floor = static_cast<int8_t>(profile->getCurChapterLvl() + 1);
    // The list holds plain pointers to the player's entry and into the roster; it owns none of
    // them.
    m_rankEntries.clear();
    m_rankEntries.push_back(&g_ownEntry);
    const auto& roster = robotRoster();
    for (int index = 0; index < ProfileRecord::kRobots; ++index)
        if (profile->getIsFriendById(index)) m_rankEntries.push_back(&roster[index]);
    // Equal floors keep the order they came in: the player first, then friends by id.
    std::stable_sort(m_rankEntries.begin(), m_rankEntries.end(),
                     [](const Robot* a, const Robot* b) { return a->floor > b->floor; });
    // Rows are made after sorting and pushed in the same order, so a row's position in the list is
    // also its index in m_rankEntries. giftButton depends on this.
    for (int i = 0; i < static_cast<int>(m_rankEntries.size()); ++i)
        if (engine::Widget* row = rankListItem(i)) m_pRankList->pushBackItem(row);
}

engine::Widget* KORSceneEquip::rankListItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_rankEntries.size())) return nullptr;
    const Robot* entry = m_rankEntries[index];
    // Compared by address, not by id: the player is whoever has the static entry.
    const bool own = entry == &g_ownEntry;
    ZDEncrypt* profile = ZDEncrypt::getInstance();

    engine::ImageView* background = engine::ImageView::create(kRowPicture);
    const engine::Size bg = sizeOf(background);
    // The row is a tenth taller than its picture, which leaves a gap between neighbours: a picture
    // 100 high sits in a row of 110, centred at 55, with 5 free on each side.
    engine::Panel* row = engine::Panel::create({bg.width, bg.height * 1.1f});
    row->setTouchEnabled(true);
    background->setTag(kRowBgTag);
    background->setPosition(bg.width / 2, bg.height * 1.1f / 2);
    if (own) background->setColor(kOwnRowTint);
    row->addChild(background);

    // Only the first three rows show a medal. Later ones take one by remainder and hide it, so
    // that it still holds the column's width and carries the rank as text: index 4 uses picture 1
    // and reads 5.
    engine::ImageView* medal = engine::ImageView::create(kMedals[index % 3]);
    const engine::Size medalSize = sizeOf(medal);
    medal->setPosition(medalSize.width * 0.6f, bg.height / 2);
    background->addChild(medal);
    if (index > 2) {
        medal->setOpacity(0);
        engine::TextBox* rank = engine::TextBox::create(std::to_string(index + 1), "", 19);
        rank->setPosition(medalSize.width / 2, medalSize.height / 2);
        medal->addChild(rank);
    }
    const float medalRight = medal->getBoundingBox().maxX();

    engine::ImageView* frame = engine::ImageView::create("diban-1-touxiang.png");
    frame->setPosition(medalRight + sizeOf(frame).width * 0.6f, medal->getPosition().y);
    background->addChild(frame);
    // Entries count characters from 1, the picture lookup from 0.
    engine::ImageView* head = engine::ImageView::create(headPicture(entry->character - 1));
    head->setTag(kRowHeadTag);
    head->setPosition(medalRight + sizeOf(frame).width * 0.6f, medal->getPosition().y);
    background->addChild(head);

    // The player's name comes from the profile, a friend's from the dictionary by the entry's
    // 1-based id.
    const std::string name = own ? std::string(profile->getUsername())
                                 : ZDDictionary::getInstance()->request(kRobotNameKey, entry->id);
    engine::TextBox* nameText = engine::TextBox::create(name, "", kRowTextSize);
    nameText->setTextColor(kRowTextColor);
    nameText->setTag(kRowNameTag);
    nameText->setPosition(bg.width / 2, bg.height / 2 + 14.4f);
    background->addChild(nameText);
    engine::TextBox* floorText = engine::TextBox::create(std::to_string(entry->floor) + " F", "", kRowTextSize);
    floorText->setTextColor(kRowTextColor);
    floorText->setTag(kRowFloorTag);
    floorText->setPosition(bg.width / 2, bg.height / 2 - 14.4f);
    background->addChild(floorText);

    // One of three pictures: the player's own row, a friend already given a gift, or one still
    // waiting. The profile's gift flags are 0-based, hence the id less one.
    const char* giftPicture = own ? kOwnGiftPicture
                                  : profile->getIsSendGiftById(entry->id - 1) ? kSentGiftPicture : kGiftPicture;
    engine::Button* gift = engine::Button::create(giftPicture);
    gift->setTag(kRowGiftTag);
    gift->setTouchEnabled(true);
    gift->setPosition(bg.width - sizeOf(gift).width * 0.6f, bg.height / 2);
    gift->setTouchHandler([this](engine::Widget* sender, engine::TouchPhase phase) { giftButton(sender, phase); });
    background->addChild(gift);
    return row;
}

// Sends a gift to the friend of the pressed row. It acts only when the touch ends, and leaves
// without effect on the player's own row or where a gift was already sent.
void KORSceneEquip::giftButton(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !m_pRankList) return;
    // The row whose button was pressed is the list's selection; before any there is none.
    const int index = m_pRankList->getCurSelectedIndex();
    if (index < 0 || index >= static_cast<int>(m_rankEntries.size())) return;
    const Robot* entry = m_rankEntries[index];
    if (entry == &g_ownEntry) return;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    const int robot = entry->id - 1;
    if (profile->getIsSendGiftById(robot)) return;
    // With endless stamina the gift costs nothing, and neither the count nor the top bar is
    // touched.
    if (!profile->getIsEndlessManual()) {
        const int stamina = profile->getManualCount();
        // Out of stamina: the offer opens instead and the gift is not sent, so the player has to
        // press again afterwards.
        if (stamina <= 0) {
            ZDAudio::playEffectButtonShop();
            openManualOffer();
            return;
        }
        profile->setManualCount(stamina - kGiftCost);
        updateAllValue();
    }
    if (auto* button = dynamic_cast<engine::Button*>(sender)) button->loadNormalPicture(kSentGiftPicture);
    // The stored flag is what makes further presses return early and gives the row its sent
    // picture when the list is next built.
    profile->setIsSendGiftById(robot, true);
    engine::log::write("GiftButton %ld", static_cast<long>(index));
}

void KORSceneEquip::rankListItemEvent(engine::ListView* sender, engine::ListViewEvent event) {
    (void)sender;
    // The click sounds when a selection is completed, not when it begins.
    if (event == engine::ListViewEvent::SelectionEnded) ZDAudio::playEffectButtonCommon();
}

void KORSceneEquip::rightCharacter() {
    m_pRightPanel = spriteOf("diban3-zhuangbeijiemian.png");
    const engine::Size panel = sizeOf(m_pRightPanel);
    // Mirrors the left panel within a design width of 800: a panel 300 wide is centred at 610, so
    // its right edge lies at 760, 40 from the side.
    m_pRightPanel->setPosition(designOrigin().x + 800 - panel.width / 2 - 40,
                               bottomOf(m_pTopBar) - panel.height / 2 - 4.8f);
    m_pMenuLayer->addChild(m_pRightPanel);
    // Keeps the index inside the five figures, whatever number the profile holds.
    const int character = std::clamp<int>(ZDEncrypt::getInstance()->getCurCharacter(), 0, 4);
    engine::Sprite* figure = spriteOf(kFigures[character]);
    figure->setPosition(panel.width / 2, panel.height / 2);
    m_pRightPanel->addChild(figure);

    ZDMenuItemImage* button = buttonOf("anniu2-zhuangbeijiemian.png", kCharacterTag,
                                       [this](engine::MenuItem* sender) { equipCallback(sender); });
    // The button goes into the menu, not the panel, so it is placed from the panel's position. Its
    // lower edge ends up a fifth of its height above the panel's bottom.
    button->setPosition(m_pRightPanel->getPosition().x, bottomOf(m_pRightPanel) + sizeOf(button).height * 0.7f);
    m_pMenu->addChild(button);
}

void KORSceneEquip::buttomBar() {
    m_pBottomBar = spriteOf("diban4-zhuangbeijiemian.png");
    const engine::Size bar = sizeOf(m_pBottomBar);
    m_pBottomBar->setPosition(m_pLeftPanel->getPosition().x, designOrigin().y + bar.height / 2 + 4.8f);
    m_pMenuLayer->addChild(m_pBottomBar);
    const float left = m_pBottomBar->getBoundingBox().minX();
    // The order of the entries is the order of the buttons from left to right.
    const struct {
        const char* picture;
        int tag;
        engine::MenuItem::Callback callback;
    } buttons[] = {
        {"anniu5-zhuangbeijiemian.png", kBackTag, [this](engine::MenuItem* s) { backCallback(s); }},
        {"anniu6-zhuangbeijiemian.png", kMessageTag, [this](engine::MenuItem* s) { messageCallback(s); }},
        {"anniu7-zhuangbeijiemian.png", kFriendTag, [this](engine::MenuItem* s) { friendCallback(s); }},
        {"anniu8-zhuangbeijiemian.png", kShopTag, [this](engine::MenuItem* s) { shopCallback(s); }},
    };
    int k = 1;
    for (const auto& spec : buttons) {
        ZDMenuItemImage* button = buttonOf(spec.picture, spec.tag, spec.callback);
        // Each button belongs to one quarter of the bar and ends a quarter of its own width before
        // that quarter does. On a bar 400 wide, buttons of 80 are centred 40, 140, 240 and 340
        // from its left edge.
        button->setPosition(left + k * bar.width / 4 - 0.75f * sizeOf(button).width, m_pBottomBar->getPosition().y);
        m_pMenu->addChild(button);
        ++k;
    }
    const int messages = ZDEncrypt::getInstance()->getMessageCnt();
    engine::MenuItem* messageButton = getButton(kMessageTag);
    // No badge is made when there are no messages.
    if (messages > 0 && messageButton) {
        engine::Sprite* badge = spriteOf("xiaoxidi-zhuangbeijiemian.png");
        const engine::Size button = sizeOf(messageButton);
        const engine::Size badgeSize = sizeOf(badge);
        messageButton->addChild(badge, 10);
        float stretch = 1;
        if (engine::TextLabel* count = engine::TextLabel::create(std::to_string(messages), "", 19.2f / 1.1f, {},
                                                                 engine::HAlign::Center)) {
            count->setPosition(badgeSize.width / 2, badgeSize.height / 2);
            badge->addChild(count);
            // A count of three digits widens the badge into a pill; the digits keep their shape.
            const float wanted = count->getContentSize().width + kBadgePadding;
            // A badge 30 wide with digits of 32 wants 42, so it is stretched by 1.4; the label
            // inside is scaled by 1 / 1.4 to cancel that for the digits.
            if (badgeSize.width > 0 && wanted > badgeSize.width) stretch = wanted / badgeSize.width;
            badge->setScaleX(stretch);
            count->setScaleX(1 / stretch);
        }
        // Placed last because the stretched width has to be known: the badge then lines up with
        // the button's right and top edges at any width.
        badge->setPosition(button.width - stretch * badgeSize.width / 2, button.height - badgeSize.height / 2);
    }
}

void KORSceneEquip::midWeaponSheild() {
    const engine::Vec2 bar = m_pBottomBar->getPosition();
    const float barTop = m_pBottomBar->getBoundingBox().maxY();
    auto equip = [this](engine::MenuItem* sender) { equipCallback(sender); };
    ZDMenuItemImage* shield = buttonOf("anniu3-zhuangbeijiemian.png", kShieldTag, equip);
    const engine::Size size = sizeOf(shield);
    // Shield and weapon buttons stand either side of the bar's centre, 16 apart. Both are placed
    // by the shield button's size, so the two pictures are taken to be equally large.
    shield->setPosition(bar.x - size.width / 2 - 8, barTop + size.height / 2 + 2.4f);
    m_pMenu->addChild(shield);
    ZDMenuItemImage* weapon = buttonOf("anniu4-zhuangbeijiemian.png", kWeaponTag, equip);
    weapon->setPosition(bar.x + size.width / 2 + 8, barTop + size.height / 2 + 2.4f);
    m_pMenu->addChild(weapon);

    ZDMenuItemImage* play = buttonOf("anniu1-zhuangbeijiemian.png", kPlayTag,
                                     [this](engine::MenuItem* sender) { playCallback(sender); });
    const engine::Size playSize = sizeOf(play);
    play->setPosition(m_pRightPanel->getPosition().x, designOrigin().y + playSize.height / 2 + 7.2f);
    m_pMenu->addChild(play);
    // The profile's floor index 0 reads 1 F. The label is a child of the play button and begins a
    // tenth of its own width beyond the button's right edge.
    if (engine::TextLabel* floor = engine::TextLabel::create(
            std::to_string(ZDEncrypt::getInstance()->getCurChapterLvl() + 1) + " F", "", kFloorLabelSize)) {
        floor->setPosition(playSize.width + sizeOf(floor).width * 0.6f, playSize.height / 2);
        play->addChild(floor);
    }
}

void KORSceneEquip::backCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonCommon();
    // The switch happens only if the new scene could be made; otherwise the player stays here.
    if (KORSceneMain* main = KORSceneMain::create(false)) engine::Stage::instance().replaceScene(main);
}

void KORSceneEquip::messageCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonCommon();
    // The result is not used: with no maker registered the call returns false and this scene
    // stays.
    openSocialScene(SocialScene::Messages);
}

void KORSceneEquip::friendCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonCommon();
    openSocialScene(SocialScene::Friends);
}

void KORSceneEquip::shopCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonShop();
    openShop(kDiamondTab);
}

void KORSceneEquip::equipCallback(engine::MenuItem* sender) {
    ZDAudio::playEffectButtonCommon();
    // A button's tag doubles as the mode of the upgrade scene, so the tags of the three upgrade
    // buttons must match its modes. Without a sender the shield mode is taken.
    const int mode = sender ? sender->getTag() : kShieldTag;
    if (KORSceneUpdate* update = KORSceneUpdate::create(mode)) engine::Stage::instance().replaceScene(update);
}

void KORSceneEquip::playCallback(engine::MenuItem* sender) {
    (void)sender;
    // The charge comes before anything else; if it is refused, neither the click nor the battle
    // follows.
    if (!chargeFloorStart(false)) return;
    ZDAudio::playEffectButtonCommon();
    startBattleScene();
}
