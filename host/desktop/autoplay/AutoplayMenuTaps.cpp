/*
 * Holds the steps several menu rules share. The one thing kept between frames is the frame of the
 * last tap, stored in the player's counters under the caller's `pace`, so rules that pass the same
 * key share one pause.
 */
#include "autoplay/AutoplayMenuTaps.h"

#include "autoplay/Autoplay.h"
#include "common/KORLayout.h"
#include "common/KORSceneBase.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDFgLayer.h"

namespace autoplay {

bool isReady(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    return item && item->isEnabled() && AutoplayTurn::isShown(item);
}

bool mayTap(AutoplayTurn& turn, const std::string& pace) {
    long& last = turn.counter(pace);
    // Zero means no tap yet, so the first goes through at once; after one at frame 100 the next is
    // allowed at 130.
    if (last != 0 && turn.frame() - last < kMenuTapPause) return false;
    last = turn.frame();
    return true;
}

bool closeOverlay(AutoplayTurn& turn, int finger, const std::string& pace) {
    auto* overlay = dynamic_cast<ZDFgLayer*>(turn.scene()->getChildByTag(kor_layout::kOverlayTag));
    if (!overlay) return false;
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    const engine::Rect panel = overlay->getBgSprite() ? overlay->getBgSprite()->getBoundingBox() : engine::Rect{};
    engine::Vec2 beside{visible.width - 4, 4};
    // A panel reaching this corner would take the tap itself, so the other end of the right edge
    // is used.
    if (panel.contains(beside)) beside = {visible.width - 4, visible.height - 4};
    if (mayTap(turn, pace)) turn.tapAt(beside, finger);
    // True during the pause too, so the calling rule stops here and presses nothing under the
    // overlay.
    return true;
}

bool canStartFloor() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    return profile->getIsEndlessManual() || profile->getManualCount() >= KORSceneBase::kFloorCost;
}

}  // namespace autoplay
