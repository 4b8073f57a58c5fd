/*
 * Runs the revive offer as a countdown that ends in one of two ways. timeSchedule shows m_iCount
 * and lowers it once per tick; when it runs out, removeFromParent reports the lost floor to the
 * battle. The button leads to rebornPlayer, which stops the ticks and leaves through the plain
 * Node removal instead. Both endings hold a reference to the layer while the battle is called.
 */
#include "overlays/KORFgReborn.h"

#include <string>

#include "common/KORBattleView.h"
#include "common/KORLayout.h"
#include "engine/core/Menu.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/Sprite.h"
#include "shell/ZDAudio.h"
#include "shell/ZDMenuItemImage.h"

namespace {

// Places a sprite by shares of the panel's size: {0.5, 0.7} on a 400 by 300 panel gives (200,
// 210). A missing frame adds nothing and returns null.
engine::Sprite* addToPanel(engine::Sprite* panel, const char* frame, engine::Vec2 shareOfPanel) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    const engine::Size size = panel->getContentSize();
    sprite->setPosition(size.width * shareOfPanel.x, size.height * shareOfPanel.y);
    panel->addChild(sprite);
    return sprite;
}

}  // namespace

KORFgReborn* KORFgReborn::create() {
    auto* layer = new KORFgReborn();
    if (!layer->initReborn()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KORFgReborn::initReborn() {
    if (!init(kPanelFrame)) return false;
    setName("reborn");
    engine::Sprite* panel = getBgSprite();
    if (!panel) return false;
    const engine::Size size = panel->getContentSize();

    if (engine::Sprite* clock = engine::Sprite::createWithSpriteFrameName("daojishi3-fuhuojiemian.png")) {
        const engine::Size clockSize = clock->getContentSize();
        clock->setPosition(size.width * 0.5f - clockSize.width * 1.2f, clockSize.height * 0.8f);
        panel->addChild(clock);
        // Shows 5 for the first second; the first tick then replaces it with kStartCount, 4.
        m_pCountLabel = engine::GlyphLabel::create("5", "fonts/number1.fnt", engine::HAlign::Center);
        if (m_pCountLabel) {
            m_pCountLabel->setPosition(clockSize.width * 0.5f, clockSize.height * 0.5f);
            clock->addChild(m_pCountLabel);
        }
    }
    startTick(1.0f);
    addToPanel(panel, "zi1-fuhuojiemian.png", {0.5f, 0.7f});
    addToPanel(panel, "reborn-wrd.png", {0.5f, 0.5f});

    engine::Menu* menu = engine::Menu::create();
    if (!menu) return false;
    menu->setPosition(0, 0);
    panel->addChild(menu, kor_layout::kMenuZOrder);
    setMenu(menu);
    ZDMenuItemImage* item =
        ZDMenuItemImage::create("", "", "", [this](engine::MenuItem* sender) { rebornCallback(sender); });
    if (!item) return false;
    item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame("anniu23-fuhuojiemian.png"));
    const engine::Size button = item->getContentSize();
    item->setPosition(size.width * 0.5f + button.width * 0.6f, button.height * 0.8f);
    menu->addChild(item);
    m_pRebornItem = item;
    return true;
}

// From a count of 4 the ticks show 4, 3, 2, 1, 0 and -1, and the sixth closes the offer; the
// repeat value 4 + 2 = 6 covers them all.
void KORFgReborn::startTick(float delay) {
    schedule([this](float dt) { timeSchedule(dt); }, kTickKey, 1.0f, m_iCount + 2, delay);
}

void KORFgReborn::updateLabel() {
    ZDAudio::playEffectTimer();
    if (m_pCountLabel) m_pCountLabel->setString(std::to_string(m_iCount));
}

void KORFgReborn::timeSchedule(float) {
    updateLabel();
    const int shown = m_iCount;
    --m_iCount;
    // Tests the value from before the decrement, so 0 still gets its full second. By then m_iCount
    // is -2, and removeFromParent takes the losing branch.
    if (shown < 0) removeFromParent();
}

void KORFgReborn::removeFromParent() {
    // With 4 on the label m_iCount is already 3: a tap shows 3 at once, and the tick 0.2 s later
    // lowers the count to 2. Tapping again within that time only restarts the delay. Once the
    // label shows 1 the count is 0, and a tap loses the floor immediately.
    if (m_iCount > 0) {
        unschedule(kTickKey);
        updateLabel();
        startTick(0.2f);
        return;
    }
    retain();
    unschedule(kTickKey);
    if (KORBattleView* battle = KORBattleView::running()) battle->failChapter();
    engine::Node::removeFromParent();
    release();
}

void KORFgReborn::rebornCallback(engine::MenuItem*) {
    engine::log::write("**********reborn**********");
    ZDAudio::playEffectButtonCommon();
    rebornPlayer(0);
}

void KORFgReborn::rebornPlayer(int) {
    retain();
    // Stops the countdown before the battle is told, so no later tick can fail the floor after a
    // revive.
    unschedule(kTickKey);
    if (KORBattleView* battle = KORBattleView::running()) battle->rebornPlayer(true);
    // Plain removal: the countdown's override would hurry it or lose the floor.
    engine::Node::removeFromParent();
    release();
}
