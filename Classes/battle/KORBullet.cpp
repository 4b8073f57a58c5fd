/*
 * Moves a pooled bullet, steps its pictures and returns it to a reusable state. Entering the scene
 * starts the updates; reaching the right edge asks the pool to retire a bullet. A hit ends in two
 * steps: the bullet turns transparent at once, and a callback on its child sprite later detaches
 * and resets it. The pool may reuse the bullet before that callback runs, so recycling has to
 * cancel it.
 */
#include "battle/KORBullet.h"

#include <algorithm>

#include "battle/KORBulletManager.h"
#include "battle/KORPlayArea.h"
#include "engine/core/Actions.h"
#include "engine/render/FrameCatalog.h"
#include "profile/ZDEncrypt.h"

namespace {
// Rows are bullet kinds, columns are frames.
constexpr const char* kFrames[3][KORBullet::kFrameCount] = {
    {"zidan01.png", "zidan04-01.png", "zidan04-01.png", "zidan04-01.png"},
    {"zidan01.png", "zidan03-01.png", "zidan03-01.png", "zidan03-01.png"},
    {"zidan01.png", "zidan02-01.png", "zidan02-01.png", "zidan02-01.png"},
};
}  // namespace

KORBullet* KORBullet::create() { return engine::makeAutoreleased<KORBullet>(); }

bool KORBullet::init() {
    engine::SpriteFrame* frame = engine::FrameCatalog::shared().getFrame(frameName(0, 1));
    if (!frame || !engine::Sprite::initWithSpriteFrame(frame)) return false;
    setAnchorPoint({0.5f, 1.0f});
    explodeSprite = engine::Sprite::create();
    explodeSprite->setVisible(false);
    addChild(explodeSprite);
    explodeSprite->setPosition(getContentSize().width, getContentSize().height * 0.5f);
    return true;
}

// Weapons 0 and 1 give kind 0, 2 to 4 give kind 1, and 5 upwards give kind 2.
int KORBullet::kindOfWeapon(int weaponId) {
    if (weaponId < 2) return 0;
    if (weaponId <= 4) return 1;
    return 2;
}

const char* KORBullet::frameName(int kind, int frame) {
    return kFrames[std::clamp(kind, 0, 2)][std::clamp(frame, 0, kFrameCount - 1)];
}

void KORBullet::showFrame(int frame) { setSpriteFrame(frameName(bulletKind, frame)); }

void KORBullet::setCurrentWeapon() {
    bulletKind = kindOfWeapon(ZDEncrypt::getInstance()->getCurWeapon());
    showFrame(1);
}

void KORBullet::onEnter() {
    engine::Sprite::onEnter();
    scheduleUpdate();
}

void KORBullet::update(float dt) {
    frameTime += dt;
    if (isFlying) {
        setPosition(getPosition().x + kSpeed * dt, getPosition().y);
        if (frameTime > kFrameInterval) {
            // Subtracting the interval keeps the surplus time for the next picture. The last
            // picture stays on once it is reached.
            frameTime -= kFrameInterval;
            bulletFrame = std::min(bulletFrame + 1, kFrameCount - 1);
            showFrame(bulletFrame);
        }
    }
    // popBullet takes no argument: it retires the oldest bullet in flight, whichever one reports
    // the edge.
    if (getPosition().x >= playAreaRightEdge()) KORBulletManager::getInstance()->popBullet();
}

void KORBullet::runExpFls() {
    unscheduleUpdate();
    setOpacity(0);
    explodeSprite->setPosition(getContentSize().width, getContentSize().height * 0.5f);
    explodeSprite->setVisible(true);
    // On the carrier, so stopping the bullet's own actions keeps the callback.
    explodeSprite->runAction(engine::CallFunc::create([this] { runExpCB(); }));
}

void KORBullet::runExpCB() {
    explodeSprite->setVisible(false);
    setVisible(false);
    showFrame(1);
    // The parent's reference goes with the removal, so this hold keeps the bullet alive through
    // refreshInit.
    retain();
    removeFromParent();
    refreshInit();
    release();
}

void KORBullet::refreshInit() {
    isFlying = false;
    frameTime = 0;
    bulletFrame = 0;
    setVisible(true);
    setOpacity(255);
    // Only x is reset; the height stays as it was last set.
    setPosition(0, getPosition().y);
}

void KORBullet::recycle() {
    // Cancels a waiting runExpCB, which would otherwise pull the bullet off the new parent it is
    // about to get.
    explodeSprite->stopAllActions();
    explodeSprite->setVisible(false);
    stopAllActions();
    unscheduleUpdate();
    if (getParent()) {
        retain();
        removeFromParent();
        release();
    }
    showFrame(1);
    refreshInit();
}
