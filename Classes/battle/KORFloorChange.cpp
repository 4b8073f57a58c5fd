/*
 * Plays the change between two floors with seven boards, each driven by its own action sequence.
 * build creates them hidden, show lays out the strips and makes every board visible but
 * transparent, and run starts all the sequences at once; hide stops them and resets the boards for
 * the next change. The sequences share no clock object, so they keep step only through their
 * matching durations. A board whose picture is missing stays null and is skipped everywhere.
 */
#include "battle/KORFloorChange.h"

#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/render/Flipbook.h"
#include "engine/render/Sprite.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDesign.h"
#include "shell/ZDFlashManager.h"

namespace {

// The door closes above the other boards.
constexpr int kDoorZOrder = 888;

// 1.2 s of fading in (or out) that slows down, then 0.8 s of rest.
engine::FiniteAction* fadeStep(bool in) {
    // Both directions take 2 seconds in all, which the timings in run build on.
    return engine::Sequence::create(
        {engine::Ease::exponentialOut(in ? engine::Fade::in(1.2f) : engine::Fade::out(1.2f)), engine::Delay::create(0.8f)});
}

}  // namespace

void KORFloorChange::build(engine::Layer* layer, engine::Vec2 doorAt) {
    // The order follows the Board enum, because the loop index serves as the board's id. Strips 1
    // and 2 share one picture, strips 3 and 4 another.
    const char* frames[] = {"zhuanchang-up02.png", "zhuanchang-down03.png", "zhuanchang01-0.png", "zhuanchang01-0.png",
                            "zhuanchang01-1.png",  "zhuanchang01-1.png",    kDoorFrame};
    for (size_t i = 0; i < m_boards.size(); ++i) {
        engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(frames[i]);
        m_boards[i] = board;
        if (!board) continue;
        const engine::Size size = board->getContentSize();
        switch (i) {
            case kTopPanel:
                board->setPosition(zd_design::point(size.width * 0.5f, 480) + engine::Vec2{0, -size.height * 0.5f});
                break;
            case kBottomPanel: board->setPosition(zd_design::point(size.width * 0.5f, size.height * 0.5f)); break;
            case kDoor: board->setPosition(doorAt); break;
            default: board->setPosition(zd_design::point(800, 240) + engine::Vec2{-size.width * 0.5f, 0}); break;
        }
        layer->addChild(board, i == kDoor ? kDoorZOrder : 0);
    }
    hide();
}

void KORFloorChange::hide() {
    for (engine::Sprite* board : m_boards) {
        if (!board) continue;
        // Stopping first matters: an action still running would go on changing the opacity and
        // visibility set below. Full opacity is restored because a change cut short can leave a
        // board half faded.
        board->stopAllActions();
        board->setVisible(false);
        board->setOpacity(255);
    }
}

void KORFloorChange::show(bool win) {
    // The floor strips stand in a column above the screen's bottom on the way up (it scrolls down
    // by one strip), and below its top on the way down (it scrolls up by a whole screen).
    for (int i = kStrip1; i <= kStrip4; ++i) {
        engine::Sprite* strip = m_boards[i];
        if (!strip) continue;
        const engine::Size size = strip->getContentSize();
        // Distance of the strip's centre from the start of the column. For strips 480 high it is
        // 240, 720, 1200 and 1680, which on the way down becomes 240, -240, -720 and -1200 in
        // design height.
        const float step = (i - kStrip1 + 0.5f) * size.height;
        strip->setPosition(zd_design::point(800, 0).x - size.width * 0.5f,
                           win ? zd_design::point(0, step).y : zd_design::point(0, 480).y - step);
    }
    for (engine::Sprite* board : m_boards) {
        if (!board) continue;
        board->setVisible(true);
        // The boards must be visible for the fade in run to show, and transparent so that nothing
        // flashes up before it.
        board->setOpacity(0);
    }
}

void KORFloorChange::run(bool win, std::function<void()> midway, std::function<void()> scrolled,
                         std::function<void()> done) {
    auto scroll = [win](engine::Sprite* strip) -> engine::FiniteAction* {
        const float distance = win ? -strip->getContentSize().height : 480.0f;
        return engine::Move::by(3.0f, {0, distance});
    };
    for (int i : {kTopPanel, kBottomPanel})
        if (engine::Sprite* panel = m_boards[i])
            panel->runAction(engine::Sequence::create({fadeStep(true), engine::Delay::create(5.0f), fadeStep(false)}));
    for (int i : {kStrip1, kStrip2, kStrip4})
        if (engine::Sprite* strip = m_boards[i])
            strip->runAction(engine::Sequence::create({fadeStep(true), engine::Delay::create(1.0f), scroll(strip),
                                                       engine::Delay::create(1.0f), fadeStep(false)}));
    if (engine::Sprite* strip = m_boards[kStrip3]) {
        // Same timing as the other strips, with the callbacks in between: midway at 3 seconds,
        // scrolled at 6 and done at 9. They are moved into this one sequence, so each runs once
        // per change.
        strip->runAction(engine::Sequence::create(
            {fadeStep(true), engine::Delay::create(1.0f), engine::CallFunc::create(std::move(midway)), scroll(strip),
             engine::CallFunc::create(std::move(scrolled)), engine::Delay::create(1.0f), fadeStep(false),
             engine::CallFunc::create(std::move(done))}));
    }
    if (engine::Sprite* door = m_boards[kDoor]) {
        std::vector<engine::FiniteAction*> steps{fadeStep(true)};
        engine::Flipbook* closing = ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashDoor, 0, false);
        // Without the door animation the closing and opening steps are left out, but the sound,
        // the hiding and the fades still run.
        if (closing) steps.push_back(closing);
        steps.push_back(engine::CallFunc::create([] { ZDAudio::playEffectDoorClose(); }));
        steps.push_back(engine::Hide::create());
        // The door stays hidden while the strips scroll, then reappears and plays its closing
        // backwards to open.
        steps.push_back(engine::Delay::create(3.8f));
        steps.push_back(engine::Show::create());
        if (closing) steps.push_back(closing->reverse());
        steps.push_back(fadeStep(false));
        door->runAction(engine::Sequence::create(steps));
    }
}
