/*
 * Builds a panel with one list row per message code in the profile, and answers a message when a
 * button in its row is released. A code packs the robot number and the message kind, and the row's
 * place in the list is also the message's place in the profile. Each answer therefore finds the
 * row first, then removes the entry from the list and from the profile at the same index. The note
 * for an empty list follows the profile's count, so it is refreshed last.
 */
#include "social/KORSceneMessage.h"

#include <algorithm>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBox.h"
#include "profile/Robot.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"
#include "social/KORSocialFlow.h"

namespace {

constexpr const char* kPanelPicture = "diban19-haoyoujiemian.png";
constexpr const char* kRowPicture = "diban23-xitongjiemian.png";
constexpr const char* kEmptyKey = "szValueNoMessage";
constexpr float kEmptyFontSize = 24 / 1.1f;
constexpr engine::Rgb kEmptyColor{120, 104, 86};

}  // namespace

KORSceneMessage* KORSceneMessage::create() { return engine::makeAutoreleased<KORSceneMessage>(); }

bool KORSceneMessage::init() {
    if (!KORSceneBase::init()) return false;
    setName(kSceneName);
    // The panel and the list are the two parts the scene cannot do without. A missing empty note
    // or bottom button does not make init fail.
    if (m_pPanel && m_pList) return true;
    engine::log::write("KORSceneMessage: the screen could not be built");
    return false;
}

void KORSceneMessage::initMenuLayer() {
    KORSceneBase::initMenuLayer();
    initListView();
    // The bottom buttons take their horizontal places from the panel's left edge, so the panel has
    // to exist and be positioned first.
    if (m_pPanel) buttomBar();
}

void KORSceneMessage::initListView() {
    m_pPanel = engine::Sprite::createWithSpriteFrameName(kPanelPicture);
    if (!m_pPanel) return;
    const engine::Size panel = m_pPanel->getContentSize();
    // Hangs the panel under the top bar: half its own height below the bar's lower edge, plus a
    // gap of 9.6.
    m_pPanel->setPosition(m_pTopBar->getPosition().x, m_pTopBar->getBoundingBox().minY() - panel.height * 0.5f - 9.6f);
    m_pMenuLayer->addChild(m_pPanel);
    listViewMsgS();
}

// Needs m_pPanel, whose size sets the measures of the list and the place of the note. The list
// gets its size before the loop because listViewMsgSItem reads the list's width for each row.
void KORSceneMessage::listViewMsgS() {
    const engine::Size panel = m_pPanel->getContentSize();
    m_pList = engine::ListView::create();
    if (!m_pList) return;
    m_pList->setDirection(engine::ScrollDirection::Vertical);
    m_pList->setTouchEnabled(true);
    m_pList->setBounceEnabled(true);
    m_pList->setInertiaScrollEnabled(true);
    m_pList->setContentSize({panel.width * 0.94f, panel.height * 0.75f});
    m_pList->setAnchorPoint({0.5f, 0.5f});
    m_pList->setPosition(panel.width * 0.5f, panel.height * 0.5f);
    m_pList->setItemHandler([this](engine::ListView* list, engine::ListViewEvent event) { seletedSysEvent(list, event); });
    m_pPanel->addChild(m_pList);

    ZDEncrypt* profile = ZDEncrypt::getInstance();
    for (int position = 0; position < profile->getMessageCnt(); ++position) {
        // The last decimal digit is the kind and the rest is the robot number: 171 gives robot 17
        // and kind 1, a request.
        const int code = profile->getMsgArrayById(position);
        // One row per message, so row and position stay the same number.
        if (engine::Widget* row = listViewMsgSItem(code / 10, code % 10)) m_pList->pushBackItem(row);
    }
    m_pEmptyNote = engine::TextLabel::create(ZDDictionary::getInstance()->request(kEmptyKey), "", kEmptyFontSize, {},
                                             engine::HAlign::Center);
    if (m_pEmptyNote) {
        m_pEmptyNote->setColor(kEmptyColor);
        m_pEmptyNote->setPosition(panel.width * 0.5f, panel.height * 0.5f);
        m_pPanel->addChild(m_pEmptyNote);
    }
    showEmptyNote();
}

void KORSceneMessage::showEmptyNote() {
    // Asks the profile and not the list, so after an answer it must run once the message is
    // deleted there. Called earlier, it would still count the last message and leave the note
    // hidden.
    if (m_pEmptyNote) m_pEmptyNote->setVisible(ZDEncrypt::getInstance()->getMessageCnt() == 0);
}

// Returns null only when the row picture is missing. When the icon or the portrait frame is
// missing, the row comes back as built so far, without the buttons, because the later parts are
// placed from those two.
engine::Widget* KORSceneMessage::listViewMsgSItem(int robotId, int kind) {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kRowPicture);
    if (!background) return nullptr;
    const engine::Size bg = background->getContentSize();
    // The row is 8% taller than its picture, which leaves a gap between neighbours: a picture 100
    // high sits centred in a row of 108, with 4 free above and below.
    engine::Panel* row = engine::Panel::create({m_pList->getContentSize().width, bg.height * 1.08f});
    const engine::Size size = row->getContentSize();
    background->setPosition(bg.width * 0.5f, size.height * 0.5f);
    row->addChild(background);

    engine::Sprite* icon =
        engine::Sprite::createWithSpriteFrameName(kind == kGift ? "tubiao39-xitongjiemian.png" : "tubiao38-xitongjiemian.png");
    if (!icon) return row;
    icon->setPosition(icon->getContentSize().width * 0.8f, bg.height * 0.5f);
    background->addChild(icon);
    const float y = icon->getPosition().y;

    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("diban-1-touxiang.png");
    if (!frame) return row;
    frame->setPosition(icon->getBoundingBox().maxX() + frame->getContentSize().width * 0.7f, y);
    background->addChild(frame);
    // The store keeps only codes of roster robots.
    const Robot& robot = robotRoster()[std::clamp(robotId, 1, static_cast<int>(robotRoster().size())) - 1];
    if (engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(headPicture(robot.character - 1))) {
        head->setPosition(frame->getContentSize().width * 0.5f, frame->getContentSize().height * 0.5f);
        frame->addChild(head);
    }

    const std::string name = ZDDictionary::getInstance()->request(kRobotNameKey, robotId) + " ";
    if (engine::TextBox* label = engine::TextBox::create(name, "", 18)) {
        label->setTextColor({0, 0, 255});
        label->setPosition(frame->getBoundingBox().maxX() + label->getContentSize().width * 0.5f + 8, y);
        background->addChild(label);
    }
    const char* textKey = kind == kRequest ? "szValueMsgRequest" : "szValueMsgGift";
    if (engine::TextBox* text = engine::TextBox::create(ZDDictionary::getInstance()->request(textKey), "", 17)) {
        text->setTextColor({0, 0, 0});
        // Places the text by its right edge, 88 from the picture's right side, whatever its
        // length: in a picture 600 wide, a text of 120 is centred at 452 and ends at 512.
        text->setPosition(bg.width - text->getContentSize().width * 0.5f - 88, y);
        background->addChild(text);
    }
    if (kind == kGift) {
        if (engine::Sprite* stamina = engine::Sprite::createWithSpriteFrameName("tubiao7-zhuangbeijiemian.png")) {
            stamina->setPosition(bg.width - stamina->getContentSize().width * 1.1f, bg.height * 0.5f);
            background->addChild(stamina);
        }
    }
    if (engine::Button* ignore = engine::Button::create("anniu40-xitongjiemian2.png")) {
        // The buttons belong to the row, not to the background, so they are measured from the
        // row's size. With both pictures 50 wide in a row of 600, this one is centred at 515 and
        // the accept button at 570, leaving 5 between them.
        ignore->setPosition(size.width - ignore->getContentSize().width * 1.7f, size.height * 0.5f);
        ignore->setName(kIgnoreName);
        ignore->setTouchHandler([this](engine::Widget* w, engine::TouchPhase phase) { leftSysButton(w, phase); });
        row->addChild(ignore);
    }
    if (engine::Button* accept = engine::Button::create("anniu41-xitongjiemian2.png")) {
        accept->setPosition(size.width - accept->getContentSize().width * 0.6f, size.height * 0.5f);
        // The name only tells the two kinds of accept button apart for lookup. The handler is the
        // same for both and reads the kind from the stored code.
        accept->setName(kind == kGift ? kAcceptGiftName : kAcceptRequestName);
        accept->setTouchHandler([this](engine::Widget* w, engine::TouchPhase phase) { rightSysButton(w, phase); });
        row->addChild(accept);
    }
    return row;
}

void KORSceneMessage::buttomBar() {
    const engine::Rect panel = m_pPanel->getBoundingBox();
    const float oy = designOrigin().y;
    ZDMenuItemImage* back =
        ZDMenuItemImage::create("anniu5-zhuangbeijiemian.png", "", "", [this](engine::MenuItem* s) { backCallback(s); });
    ZDMenuItemImage* shop =
        ZDMenuItemImage::create("anniu8-zhuangbeijiemian.png", "", "", [this](engine::MenuItem* s) { shopCallback(s); });
    // Either both buttons are added or neither is.
    if (!back || !shop) return;
    back->setName(kBackName);
    // The centre is half the button's height plus 4.8 above the design origin, so the lower edge
    // keeps a 4.8 margin.
    back->setPosition(panel.minX() + back->getContentSize().width * 0.8f, back->getContentSize().height * 0.5f + 4.8f + oy);
    shop->setPosition(panel.minX() + shop->getContentSize().width * 2.2f, shop->getContentSize().height * 0.5f + 4.8f + oy);
    m_pMenu->addChild(back);
    m_pMenu->addChild(shop);
}

int KORSceneMessage::rowOf(engine::Widget* widget) const {
    // Climbs from the pressed button through its parents until one is an item of the list. A
    // negative index means the node is no item, and nodes that are not widgets are skipped.
    for (engine::Node* node = widget; node; node = node->getParent())
        if (auto* row = dynamic_cast<engine::Widget*>(node); row && m_pList->getIndex(row) >= 0)
            return m_pList->getIndex(row);
    return -1;
}

void KORSceneMessage::seletedSysEvent(engine::ListView*, engine::ListViewEvent event) {
    // Selecting a row only logs and plays the sound; messages are answered by the row's buttons.
    if (event != engine::ListViewEvent::SelectionEnded) return;
    engine::log::write("SysEvent");
    ZDAudio::playEffectButtonCommon();
}

void KORSceneMessage::leftSysButton(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    // The pressed button's own row, whatever the list selected last.
    const int row = rowOf(sender);
    if (row < 0 || row >= ZDEncrypt::getInstance()->getMessageCnt()) return;
    // The index was taken while the button was still inside the list. Removing the same index on
    // both sides keeps them matched: with rows 0 to 2, ignoring row 1 makes the old row 2 the new
    // row 1 in both.
    m_pList->removeItem(static_cast<size_t>(row));
    ZDEncrypt::getInstance()->deleteMsgById(row);
    showEmptyNote();
}

void KORSceneMessage::rightSysButton(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    const int row = rowOf(sender);
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    if (row < 0 || row >= profile->getMessageCnt()) return;
    m_pList->removeItem(static_cast<size_t>(row));
    // The code must be read before deleteMsgById drops this entry, since the index then no longer
    // stands for this message.
    const int code = profile->getMsgArrayById(row);
    // A request adds the robot by its zero-based index, so code 171 passes 16. Otherwise the
    // manual count goes up by one.
    if (code % 10 == kRequest) profile->addFriendById(code / 10 - 1);
    else profile->setManualCount(profile->getManualCount() + 1);
    updateAllValue();
    profile->deleteMsgById(row);
    showEmptyNote();
}

void KORSceneMessage::backCallback(engine::MenuItem*) { KORSocialFlow::backToEquip(); }

void KORSceneMessage::shopCallback(engine::MenuItem*) { KORSocialFlow::openShop(); }
