/*
 * Lays out a scene as background, action and menu layers and puts a top bar with portrait, name,
 * level and three counters on the menu layer. The figures come from the ZDEncrypt profile: code
 * that changes a value writes it there, and updateAllValue copies the profile into the labels. The
 * plus buttons open the shop on the matching tab. chargeFloorStart takes the stamina for a floor,
 * or opens an offer when there is too little.
 */
#include "common/KORSceneBase.h"

#include <algorithm>

#include "common/KORFgShop.h"
#include "common/KORLayout.h"
#include "common/KORSceneMakers.h"
#include "common/KORTimerTTF.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/ImageMenuItem.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDBgLayer.h"
#include "shell/ZDDesign.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Indexed by character number, so the order is the mapping: character 0 shows touxiang-2.png and
// character 3 shows touxiang-1.png.
constexpr const char* kHeadPictures[] = {"touxiang-2.png", "touxiang-3.png", "touxiang-5.png", "touxiang-1.png",
                                         "touxiang-4.png"};
constexpr float kNameSize = 24 / 1.1f;
constexpr float kValueSize = 20 / 1.1f;
constexpr const char* kTopBarPicture = "diban1-zhuangbeijiemian.png";
constexpr const char* kHeadFramePicture = "diban-1-touxiang.png";
constexpr const char* kSlotPicture = "diban8-zhuangbeijiemian.png";
constexpr const char* kPlusPicture = "anniu13-zhuangbeijiemian.png";

engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

}  // namespace

const char* KORSceneBase::headPicture(int character) {
    constexpr int count = static_cast<int>(std::size(kHeadPictures));
    // An out-of-range number takes the nearest end of the table: -1 gives entry 0 and 7 gives
    // entry 4.
    return kHeadPictures[std::clamp(character, 0, count - 1)];
}

bool KORSceneBase::init() {
    if (!engine::Scene::init()) return false;
    initBgLayer();
    initActionLayer();
    initMenuLayer();
    return true;
}

void KORSceneBase::onEnter() {
    engine::Scene::onEnter();
    // The profile may have changed while another scene was running, so the figures are read again
    // on each entry.
    updateAllValue();
}

void KORSceneBase::initBgLayer() {
    m_pBgLayer = ZDBgLayer::create("diban0-tongyong.png", {39, 186, 253, 255});
    if (!m_pBgLayer) return;
    addChild(m_pBgLayer, kBgLayerTag, kBgLayerTag);
    // The city covers a window of any shape, so it never ends in mid-air.
    if (engine::Sprite* city = m_pBgLayer->getBgSprite()) {
        const engine::Size visible = engine::Stage::instance().getVisibleSize();
        const engine::Size picture = city->getContentSize();
        // Takes the larger of the two ratios so both sides are covered, and never shrinks below 1.
        // An 800 by 480 picture in a 1000 by 480 window is scaled by 1.25. The size check avoids a
        // division by zero.
        if (picture.width > 0 && picture.height > 0)
            city->setScale(std::max({1.0f, visible.width / picture.width, visible.height / picture.height}));
    }
}

void KORSceneBase::initActionLayer() {
    m_pActionLayer = engine::Layer::create();
    addChild(m_pActionLayer, kActionLayerTag, kActionLayerTag);
}

void KORSceneBase::initMenuLayer() {
    m_pMenuLayer = engine::Layer::create();
    m_pMenuLayer->setPosition(0, 0);
    addChild(m_pMenuLayer, kMenuLayerTag, kMenuLayerTag);
    m_pMenu = engine::Menu::create();
    // With the menu at the layer's origin, menu items and the sprites placed directly on the layer
    // share one coordinate system. topBar relies on this when it positions buttons from the
    // bounding boxes of the bar and the slots.
    m_pMenu->setPosition(0, 0);
    m_pMenuLayer->addChild(m_pMenu, kor_layout::kMenuZOrder);
    // Needs m_pMenu, which receives the buttons, and must come before loadingData, because the
    // setters skip labels that don't exist yet.
    topBar();
    loadingData();
}

void KORSceneBase::topBar() {
    m_pTopBar = engine::Sprite::createWithSpriteFrameName(kTopBarPicture);
    // An empty sprite stands in for a missing picture, so the frame and the labels still have a
    // parent.
    if (!m_pTopBar) m_pTopBar = engine::Sprite::create();
    const engine::Size bar = sizeOf(m_pTopBar);
    m_pTopBar->setPosition(zd_design::point(400, 480 - bar.height / 2 - 4.8f));
    m_pMenuLayer->addChild(m_pTopBar);
    // Taken after the bar is positioned, since the portrait and the counters are placed from its
    // edges in layer coordinates.
    const engine::Rect box = m_pTopBar->getBoundingBox();
    const float barY = m_pTopBar->getPosition().y;

    auto* head = engine::ImageMenuItem::create("", "", "", [this](engine::MenuItem* sender) { headCallback(sender); });
    m_pHeadItem = head;
    m_pMenu->addChild(head);
    // The item is created without a picture, so the icon has to be set before its width is read
    // for the layout below.
    setHeadIcon();
    const float headWidth = sizeOf(head).width;
    head->setPosition(box.minX() + headWidth * 0.7f, barY);

    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(kHeadFramePicture)) {
        // The frame is a child of the bar and uses the bar's own coordinates, unlike the portrait
        // button, which sits in the menu.
        frame->setPosition(sizeOf(frame).width * 0.7f, bar.height * 0.5f);
        m_pTopBar->addChild(frame);
    }

    // Name and level share one box and one position, and only the vertical alignment parts them
    // into an upper and a lower line. For a portrait 50 wide the box is 250 wide with its centre
    // at 191, so the text starts at 66, just right of the portrait.
    const engine::Size textBox{headWidth * 5, bar.height * 0.9f};
    const engine::Vec2 textAt{textBox.width / 2 + headWidth + 16, bar.height / 2};
    m_pNameLabel = engine::TextLabel::create("", "", kNameSize, textBox, engine::HAlign::Left, engine::VAlign::Top);
    m_pLevelLabel = engine::TextLabel::create("", "", kNameSize, textBox, engine::HAlign::Left, engine::VAlign::Bottom);
    for (engine::TextLabel* label : {m_pNameLabel, m_pLevelLabel}) {
        if (!label) continue;
        label->setPosition(textAt);
        m_pTopBar->addChild(label);
    }

    // The counters are laid out from right to left, each from the plus button of the one before,
    // so these three calls must keep their order. With the bar ending at 780, slots 100 wide and
    // plus buttons 40 wide, the diamond slot is centred at 710 and its button at 748, which puts
    // the gold slot at 748 - 165 = 583.
    m_pDiamondItem = topBarItem("tubiao9-zhuangbeijiemian.png", "0", {box.maxX(), barY}, -0.7f, m_pDiamondLabel,
                                [this](engine::MenuItem* sender) { diamondCallback(sender); });
    m_pGoldItem = topBarItem("tubiao8-zhuangbeijiemian.png", "0", {m_pDiamondItem->getPosition().x, barY}, -1.65f,
                             m_pGoldLabel, [this](engine::MenuItem* sender) { goldCallback(sender); });
    m_pManualItem = topBarItem("tubiao7-zhuangbeijiemian.png", "0", {m_pGoldItem->getPosition().x, barY}, -1.65f,
                               m_pManualLabel, [this](engine::MenuItem* sender) { manualCallback(sender); });

    // The timer calls addManualValue when it runs out. It hangs on the stamina button so that it
    // moves with it, and starts hidden when stamina is already full.
    m_pTimer = KORTimerTTF::create(0, [this](KORTimerTTF* timer) { addManualValue(timer); });
    const float plusWidth = sizeOf(m_pManualItem).width;
    m_pTimer->setPosition(plusWidth / 2 - sizeOf(m_pTimer).width, 0);
    m_pTimer->setVisible(ZDEncrypt::getInstance()->getManualCount() < KORTimerTTF::kFullStamina);
    m_pManualItem->addChild(m_pTimer);
}

// Builds one counter: a slot with icon and number, and a plus button at its right end. factor is
// the offset from reference in slot widths, negative to the left. The button is returned and the
// number label goes out through label, which may be null if it could not be created.
ZDMenuItemImage* KORSceneBase::topBarItem(const std::string& iconName, const std::string& text,
                                          engine::Vec2 reference, float factor, engine::TextLabel*& label,
                                          std::function<void(engine::MenuItem*)> callback) {
    engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName(kSlotPicture);
    if (!slot) slot = engine::Sprite::create();
    const engine::Size slotSize = sizeOf(slot);
    slot->setPosition(reference.x + factor * slotSize.width, reference.y);
    m_pMenuLayer->addChild(slot);

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconName)) {
        icon->setPosition(sizeOf(icon).width * 0.3f, slotSize.height / 2);
        slot->addChild(icon);
    }

    ZDMenuItemImage* plus = ZDMenuItemImage::create("", "", "", std::move(callback));
    plus->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(kPlusPicture));
    // The button goes into the menu and not into the slot, because the menu handles the taps, so
    // its position is worked out from the slot's box in layer coordinates.
    m_pMenu->addChild(plus);
    plus->setPosition(slot->getBoundingBox().maxX() - sizeOf(plus).width * 0.3f, slot->getPosition().y);

    label = engine::TextLabel::create(text, "", kValueSize, {}, engine::HAlign::Center);
    if (label) {
        label->setPosition(slotSize.width / 2, slotSize.height / 2);
        slot->addChild(label);
    }
    return plus;
}

void KORSceneBase::loadingData() {
    setUserName(ZDEncrypt::getInstance()->getUsername());
    updateAllValue();
}

void KORSceneBase::updateAllValue() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    setManualValue(profile->getManualCount());
    setGoldValue(profile->getGoldCount());
    setDiamondValue(profile->getDiamondCount());
    setCurLevelValue();
    // The name shown is the dictionary's text for the current character, so it follows a change of
    // character.
    setUserName(ZDDictionary::getInstance()->request("szCharacter", profile->getCurCharacter()));
}

void KORSceneBase::setManualValue(int count) {
    // With endless stamina the count is ignored and a dictionary text takes the place of the
    // "count/full" form.
    if (ZDEncrypt::getInstance()->getIsEndlessManual()) {
        setManualValue(ZDDictionary::getInstance()->request("szValueEndless"));
        return;
    }
    setManualValue(std::to_string(count) + "/" + std::to_string(KORTimerTTF::kFullStamina));
}

void KORSceneBase::setManualValue(const std::string& text) {
    if (m_pManualLabel) m_pManualLabel->setString(text);
}

void KORSceneBase::setGoldValue(int gold) { setGoldValue(std::to_string(gold)); }

void KORSceneBase::setGoldValue(const std::string& text) {
    if (m_pGoldLabel) m_pGoldLabel->setString(text);
}

void KORSceneBase::setDiamondValue(int diamonds) { setDiamondValue(std::to_string(diamonds)); }

void KORSceneBase::setDiamondValue(const std::string& text) {
    if (m_pDiamondLabel) m_pDiamondLabel->setString(text);
}

void KORSceneBase::setCurLevelValue() {
    // The stored level counts from 0, so a stored 0 reads "1 F".
    if (m_pLevelLabel) m_pLevelLabel->setString(std::to_string(ZDEncrypt::getInstance()->getCurChapterLvl() + 1) + " F");
}

void KORSceneBase::setUserName(const std::string& name) {
    if (m_pNameLabel) m_pNameLabel->setString(name);
}

void KORSceneBase::setHeadIcon() {
    auto* head = dynamic_cast<engine::ImageMenuItem*>(m_pHeadItem);
    if (!head) return;
    // If the picture can't be created, the item keeps the one it has.
    if (engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName(headPicture(ZDEncrypt::getInstance()->getCurCharacter())))
        head->setNormalImage(picture);
}

void KORSceneBase::headCallback(engine::MenuItem* sender) {
    (void)sender;
    engine::log::write("********Head**********");
}

void KORSceneBase::diamondCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonShop();
    engine::log::write("********Diamond**********");
    openShop(kDiamondTab);
}

void KORSceneBase::goldCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonShop();
    engine::log::write("********Gold**********");
    openShop(kGoldTab);
}

void KORSceneBase::manualCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonShop();
    engine::log::write("********Manual**********");
    openShop(kManualTab);
}

void KORSceneBase::openShop(int tab) {
    // The shop is added to the scene on stage, which need not be this object. The shared tag lets
    // hasOverlay find it when the two are the same.
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (!scene) return;
    if (KORFgShop* shop = KORFgShop::create(kShopPicture, tab)) scene->addChild(shop, kor_layout::kOverlayZOrder, kor_layout::kOverlayTag);
}

engine::Vec2 KORSceneBase::designOrigin() { return zd_design::point(0, 0); }

// Returns true when the floor may start. Endless stamina passes without touching the count, and a
// refusal takes nothing. shopWhenShort chooses between the shop's stamina tab and the gift offer.
bool KORSceneBase::chargeFloorStart(bool shopWhenShort) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    if (profile->getIsEndlessManual()) return true;
    const int stamina = profile->getManualCount();
    // Stamina exactly equal to kFloorCost is enough and leaves 0.
    if (stamina < kFloorCost) {
        ZDAudio::playEffectButtonShop();
        if (shopWhenShort) openShop(kManualTab);
        else openManualOffer();
        return false;
    }
    profile->setManualCount(stamina - kFloorCost);
    return true;
}

void KORSceneBase::openManualOffer() {
    // A null overlay means there is no gift to offer, and the shop's stamina tab opens instead.
    // The gift is added to this scene, while openShop uses the running one.
    if (engine::Node* offer = manualGiftOverlay()) {
        addChild(offer, kor_layout::kOverlayZOrder, kor_layout::kOverlayTag);
        return;
    }
    openShop(kManualTab);
}

// Looks only at direct children, so an overlay has to be added to the scene itself, not to one of
// its layers, to be seen here.
bool KORSceneBase::hasOverlay() const { return getChildByTag(kor_layout::kOverlayTag) != nullptr; }

// Runs when the countdown ends: the new point is stored in the profile first, because
// updateAllValue reads it back from there for the label.
void KORSceneBase::addManualValue(KORTimerTTF* timer) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setManualCount(std::min(profile->getManualCount() + 1, KORTimerTTF::kFullStamina));
    updateAllValue();
    // Starts the wait for the next point, since the timer was created with 0 seconds and gets its
    // full interval only here.
    timer->setTime(KORTimerTTF::kPointSeconds);
}
