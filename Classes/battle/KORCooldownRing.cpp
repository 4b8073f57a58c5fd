/*
 * Builds the radial cooldown meter on a button and later runs its recharge. The ring's action
 * sequence decides when the button is told it is ready; the HUD bar just fills alongside.
 */
#include "battle/KORCooldownRing.h"

#include "engine/core/Actions.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageMenuItem.h"

engine::ProgressMeter* addCooldownRing(engine::ImageMenuItem* button, const char* frame) {
    engine::ProgressMeter* ring = engine::ProgressMeter::create(engine::Sprite::createWithSpriteFrameName(frame));
    if (!ring) return nullptr;
    ring->setType(engine::ProgressType::Radial);
    const engine::Size size = button->getContentSize();
    ring->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Full and transparent at first; showing it is left to the caller.
    ring->setPercentage(100);
    ring->setOpacity(0);
    button->addChild(ring);
    return ring;
}

void sweepCooldown(engine::ProgressMeter* ring, engine::ProgressMeter* hudBar, float seconds,
                   std::function<void()> done) {
    if (ring) {
        // Drops a sweep still running together with its callback, so the earlier done can't fire
        // in the middle of the new cooldown.
        ring->stopAllActions();
        ring->runAction(engine::Sequence::create(
            {engine::ProgressAction::to(seconds, 100), engine::CallFunc::create(std::move(done))}));
    } else {
        // done must hold a function, as calling an empty std::function throws.
        done();
    }
    if (hudBar) hudBar->runAction(engine::ProgressAction::to(seconds, 100));
}
