/*
 * Builds the pause overlay on top of the base layer: init supplies the panel, and the title, the
 * button row and the two volume sliders are then measured against it, so it has to run first.
 * Continue closes through the overridden removeFromParent, which resumes the battle; restart goes
 * round that override, and back replaces the whole scene. Slider moves pass through sliderChanged
 * to both the profile and the live audio.
 */
#include "overlays/KORFgPause.h"

#include "common/KORBattleView.h"
#include "common/KORSceneMakers.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Slider.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDMenuItemImage.h"

namespace {

constexpr float kTitleFontSize = 26 / 1.1f;
constexpr const char* kTitleFrame = "diban15-tongyongtankuang.png";
constexpr const char* kTrackFrame = "huadongtiao1-zantingjiemian.png";
constexpr const char* kFillFrame = "huadongtiao2-zantingjiemian.png";
constexpr const char* kThumbFrame = "anniu16-zantingjiemian.png";

}  // namespace

// The layer comes back autoreleased, so the caller must add it to a parent or retain it to keep
// it. When initPause fails the one reference held here is dropped and null is returned.
KORFgPause* KORFgPause::create(const std::string& frameName) {
    auto* layer = new KORFgPause();
    if (!layer->initPause(frameName)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KORFgPause::initPause(const std::string& frameName) {
    if (!init(frameName)) return false;
    setCloseOnOutsideTap(false);
    setName("pause-overlay");
    initTitle();
    initMenu();
    initSliders();
    return true;
}

// A missing panel, title image or label only leaves the title out; the overlay still opens.
void KORFgPause::initTitle() {
    engine::Sprite* panel = getBgSprite();
    if (!panel) return;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    if (!title) return;
    const engine::Size size = panel->getContentSize();
    title->setPosition(size.width * 0.5f, size.height);
    panel->addChild(title);
    engine::TextLabel* label =
        engine::TextLabel::create(ZDDictionary::getInstance()->request("szValuePause"), "", kTitleFontSize, {},
                                  engine::HAlign::Center);
    if (!label) return;
    const engine::Size titleSize = title->getContentSize();
    label->setPosition(titleSize.width * 0.5f, titleSize.height * 0.5f);
    title->addChild(label);
}

void KORFgPause::initMenu() {
    engine::Menu* menu = engine::Menu::create();
    if (!menu) return;
    menu->setPosition(0, 0);
    addChild(menu);
    setMenu(menu);
    const float width = getContentSize().width;
    // The menu hangs on the layer, not on the panel, so the row needs the panel's bottom edge in
    // layer coordinates. Without a panel it starts from a quarter of the layer's height.
    const float bottom = getBgSprite() ? getBgSprite()->getBoundingBox().minY() : getContentSize().height * 0.25f;
    struct Button {
        const char* frame;
        const char* name;
        float shift;  // in button widths from the centre
        void (KORFgPause::*handler)(engine::MenuItem*);
        engine::MenuItem** slot;
    };
    const Button buttons[] = {
        {kBackFrame, "pause-back", -2, &KORFgPause::backCallback, &m_pBackItem},
        {kRestartFrame, "pause-restart", 0, &KORFgPause::restartCallback, &m_pRestartItem},
        {kContinueFrame, "pause-continue", 2, &KORFgPause::continueCallback, &m_pContinueItem},
    };
    for (const Button& button : buttons) {
        auto handler = button.handler;
        ZDMenuItemImage* item =
            ZDMenuItemImage::create("", "", "", [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); });
        if (!item) continue;
        item->setName(button.name);
        // The frame goes in before the size is read, because the item is created without images
        // and its position depends on the button's size.
        item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(button.frame));
        const engine::Size size = item->getContentSize();
        // With a layer 640 wide and buttons 80 wide, the shifts -2, 0 and 2 give x = 160, 320 and
        // 480.
        item->setPosition(width * 0.5f + button.shift * size.width, bottom + size.height);
        menu->addChild(item);
        *button.slot = item;
    }
}

void KORFgPause::initSliders() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // The shifts count icon heights from 58% of the panel's height. With a panel 400 high and
    // icons 40 high, music lies at 232 + 30 = 262 and effects at 232 - 30 = 202.
    m_pMusicSlider = addSlider("tubiao23-zantingjiemian.png", 0.75f, kMusicSliderTag, profile->getMusicVolume());
    m_pEffectSlider = addSlider("tubiao24-zantingjiemian.png", -0.75f, kEffectSliderTag, profile->getSoundVolume());
}

engine::Slider* KORFgPause::addSlider(const char* iconFrame, float iconShift, int tag, float value) {
    engine::Sprite* panel = getBgSprite();
    if (!panel) return nullptr;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    engine::Slider* slider = engine::Slider::create(kTrackFrame, kFillFrame, kThumbFrame);
    if (!icon || !slider) return nullptr;
    const engine::Size panelSize = panel->getContentSize();
    const engine::Size iconSize = icon->getContentSize();
    icon->setPosition(iconSize.width * 1.5f, panelSize.height * 0.58f + iconSize.height * iconShift);
    panel->addChild(icon);
    slider->setValueRange(0, 1.0f);
    // Set before the handler is attached, so that showing the stored volume does not go through
    // sliderChanged.
    slider->setValue(value);
    slider->setTag(tag);
    slider->setTouchEnabled(true);
    slider->setPosition(icon->getBoundingBox().maxX() + iconSize.width * 0.5f + slider->getContentSize().width * 0.5f,
                        icon->getPosition().y);
    slider->setValueHandler([this](engine::Slider* sender, float changed) { sliderChanged(sender, changed); });
    panel->addChild(slider);
    return slider;
}

void KORFgPause::sliderChanged(engine::Slider* sender, float value) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // Every tag but the music one counts as the effect volume; a third slider would need a case of
    // its own.
    if (sender->getTag() != kMusicSliderTag) {
        profile->setSoundVolume(value);
        ZDAudio::setEffectVolume(value);
    } else {
        profile->setMusicVolume(value);
        ZDAudio::setMusicVolume(value);
    }
}

void KORFgPause::continueCallback(engine::MenuItem*) {
    ZDAudio::playEffectButtonCommon();
    removeFromParent();
}

void KORFgPause::restartCallback(engine::MenuItem*) {
    ZDAudio::playEffectButtonCommon();
    // Keeps this object alive until the last line, even if the restart or the removal drops the
    // other references to it.
    retain();
    if (KORBattleView* battle = KORBattleView::running()) battle->restartGame();
    // The restart brought the schedules back itself.
    engine::Node::removeFromParent();
    release();
}

void KORFgPause::backCallback(engine::MenuItem*) {
    ZDAudio::playEffectButtonCommon();
    // The battle is not resumed on this way out. If no hub scene can be made, the overlay simply
    // stays open.
    if (engine::Scene* hub = createHubScene()) engine::Stage::instance().replaceScene(hub);
}

void KORFgPause::removeFromParent() {
    retain();
    // Only an overlay that is still attached resumes the battle, so a second call after closing
    // does not resume it again.
    if (getParent())
        if (KORBattleView* battle = KORBattleView::running()) battle->resumeAllSchedule();
    engine::Node::removeFromParent();
    release();
}
