/*
 * Lays out the battle gauges once, each part measured from one placed before it. Control runs from
 * build to the head, then to the life frame beside it, whose box places the clip and shield
 * frames, and last to the gold plate, which takes its height from the head. Frames and the gold
 * plate are children of the layer, while portrait, bars, icons, coin and counter are children of
 * their own frame and move with it. Bar, plate and label pointers stay null for parts that could
 * not be made, so callers of the accessors must check them.
 */
#include "battle/KORBattleHud.h"

#include <algorithm>
#include <string>

#include "common/KORProgressBar.h"
#include "engine/core/Layer.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "shell/ZDDesign.h"

namespace {

constexpr const char* kCoinFrame = "tubiao8-zhuangbeijiemian.png";
// Indexed by character, not by the number in the file name: character 0 shows touxiang4 and
// character 4 shows touxiang2.
constexpr const char* kPortraits[] = {"touxiang4-youxijiemian.png", "touxiang3-youxijiemian.png",
                                      "touxiang1-youxijiemian.png", "touxiang5-youxijiemian.png",
                                      "touxiang2-youxijiemian.png"};
// Follows the table's size, so five portraits give 4 and an added one widens the clamp in
// buildHead.
constexpr int kLastCharacter = static_cast<int>(std::size(kPortraits)) - 1;
constexpr int kHeadOpacity = 90;
// The bars hang this far below the top of their frame.
constexpr float kGaugeDrop = 4.8f;
// The life frame stands this far right of the head.
constexpr float kLifeGap = 40;

engine::Sprite* spriteOf(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

engine::ProgressMeter* fullBarOf(const char* frame) {
    engine::ProgressMeter* bar = KORProgressBar::createLeftToRightMeter(frame);
    if (!bar) return nullptr;
    bar->setPercentage(100);
    return bar;
}

}  // namespace

// Meant for one call per layer: a second call would add another set of nodes and move the pointers
// to it.
void KORBattleHud::build(engine::Layer* layer, int character, int gold) {
    engine::Sprite* head = buildHead(layer, character);
    if (!head) return;
    if (buildGauges(layer, head)) buildGold(layer, head, gold);
}

engine::Sprite* KORBattleHud::buildHead(engine::Layer* layer, int character) {
    engine::Sprite* head = spriteOf("touxiangkuang-youxijiemian.png");
    if (!head) return nullptr;
    const engine::Size size = head->getContentSize();
    // The centre lies 0.6 of the height below the 480 line; a head 100 high keeps its top edge 10
    // below it.
    head->setPosition(zd_design::point(size.width, 480) - engine::Vec2{0, size.height * 0.6f});
    head->setOpacity(kHeadOpacity);
    layer->addChild(head);
    // The index is clamped, so -1 shows the first portrait and 9 the last instead of reading past
    // the table.
    if (engine::Sprite* portrait = spriteOf(kPortraits[std::clamp(character, 0, kLastCharacter)])) {
        portrait->setPosition(size.width * 0.5f, size.height * 0.5f);
        head->addChild(portrait);
    }
    return head;
}

bool KORBattleHud::buildGauges(engine::Layer* layer, engine::Sprite* head) {
    const engine::Rect headBox = head->getBoundingBox();
    engine::Sprite* lifeFrame = spriteOf("xuetiao1-youxijiemian.png");
    if (!lifeFrame) return false;
    const engine::Size life = lifeFrame->getContentSize();
    // With the head ending at x 120 and a frame 200 wide, the centre is 120 + 100 + 40 = 260 and
    // the left edge 160.
    lifeFrame->setPosition(headBox.maxX() + life.width * 0.5f + kLifeGap, headBox.maxY() - life.height * 0.5f - kGaugeDrop);
    layer->addChild(lifeFrame);
    m_pLifeBar = fullBarOf("xuetiao2-youxijiemian.png");
    if (m_pLifeBar) {
        const engine::Size bar = m_pLifeBar->getContentSize();
        // Right-aligned in the frame: a bar 180 wide in a frame 200 wide is centred at 110 and
        // covers 20 to 200.
        m_pLifeBar->setPosition(life.width - bar.width * 0.5f, life.height * 0.5f);
        m_pLifeBar->setName(kLifeBarName);
        lifeFrame->addChild(m_pLifeBar);
    }
    const engine::Rect lifeBox = lifeFrame->getBoundingBox();
    if (engine::Sprite* word = spriteOf("zi5-youxijiemian.png")) {
        word->setPosition(lifeBox.minX() - word->getContentSize().width * 0.5f, lifeFrame->getPosition().y);
        layer->addChild(word);
    }

    // The clip and the shield bars below the life bar, each with its icon at its left.
    struct Gauge {
        const char* frame;
        const char* bar;
        const char* icon;
        float heights;  // how far below the life frame, in its own heights
        const char* name;
        engine::ProgressMeter** slot;
    };
    const Gauge gauges[] = {
        {"xuetiao2-2-youxijiemian.png", "xuetiao2-1-youxijiemian.png", "tubiao1-youxijiemian.png", 1, kClipBarName,
         &m_pClipBar},
        {"xuetiao3-2-youxijiemian.png", "xuetiao3-1-youxijiemian.png", "tubiao2-youxijiemian.png", 3, kShieldBarName,
         &m_pShieldBar},
    };
    for (const Gauge& gauge : gauges) {
        engine::Sprite* frame = spriteOf(gauge.frame);
        if (!frame) continue;
        const engine::Size size = frame->getContentSize();
        // For frames 20 high the clip bar's centre lies 24.8 below the life frame and the shield
        // bar's 64.8.
        frame->setPosition(lifeBox.minX() + size.width * 0.5f, lifeBox.minY() - gauge.heights * size.height - kGaugeDrop);
        layer->addChild(frame);
        if (engine::ProgressMeter* bar = fullBarOf(gauge.bar)) {
            bar->setPosition(size.width * 0.5f, size.height * 0.5f);
            bar->setName(gauge.name);
            frame->addChild(bar);
            *gauge.slot = bar;
        }
        if (engine::Sprite* icon = spriteOf(gauge.icon)) {
            // The negative x puts the icon outside the frame, its right edge touching the frame's
            // left edge.
            icon->setPosition(-icon->getContentSize().width * 0.5f, size.height * 0.5f);
            frame->addChild(icon);
        }
    }
    return true;
}

void KORBattleHud::buildGold(engine::Layer* layer, engine::Sprite* head, int gold) {
    m_pGoldPlate = spriteOf("diban9-youxijiemian.png");
    if (!m_pGoldPlate) return;
    const engine::Size plate = m_pGoldPlate->getContentSize();
    m_pGoldPlate->setPosition(zd_design::point(400, 0).x + plate.width, head->getPosition().y);
    layer->addChild(m_pGoldPlate);
    if (engine::Sprite* coin = spriteOf(kCoinFrame)) {
        // Centred on the plate's left edge, so half of the coin sticks out.
        coin->setPosition(0, plate.height * 0.5f);
        m_pGoldPlate->addChild(coin);
    }
    m_pGoldLabel = engine::GlyphLabel::create(std::to_string(gold), kGoldFont, engine::HAlign::Center);
    if (m_pGoldLabel) {
        m_pGoldLabel->setAnchorPoint({0.5f, 0.5f});
        m_pGoldLabel->setPosition(plate.width * 0.5f, plate.height * 0.5f);
        m_pGoldPlate->addChild(m_pGoldLabel);
    }
}
