#include "SimMenus.h"

#include "Shopping.h"
#include "autoplay/Autoplay.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListView.h"
#include "battle/KORSceneGame.h"
#include "menus/KORSceneBase.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneUpdate.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDFgLayer.h"

namespace sim {
namespace {

constexpr int kMenuFinger = 4;
// Frames between two taps on a menu: room for a scene to swap and a button to answer.
constexpr long kTapPause = 30;
constexpr int kDragFrames = 20;
constexpr const char* kModeButtons[] = {"upgrade-shield", "upgrade-weapon", "upgrade-character"};

MenuPlan* g_plan = nullptr;

bool isReady(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    return item && item->isEnabled() && AutoplayTurn::isShown(item);
}

bool mayTap(AutoplayTurn& turn) {
    long& last = turn.counter("sim-menu-tap");
    if (last != 0 && turn.frame() - last < kTapPause) return false;
    last = turn.frame();
    return true;
}

// Offers and the shop are closed by a tap beside their panel, without buying; true while one is open.
bool closeOverlay(AutoplayTurn& turn) {
    auto* overlay = dynamic_cast<ZDFgLayer*>(turn.scene()->getChildByTag(KORSceneBase::kOverlayTag));
    if (!overlay) return false;
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    const engine::Rect panel = overlay->getBgSprite() ? overlay->getBgSprite()->getBoundingBox() : engine::Rect{};
    engine::Vec2 beside{visible.width - 4, 4};
    if (panel.contains(beside)) beside = {visible.width - 4, visible.height - 4};
    if (mayTap(turn)) turn.tapAt(beside, kMenuFinger);
    return true;
}

bool canStartFloor() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    return profile->getIsEndlessManual() || profile->getManualCount() >= KORSceneBase::kFloorCost;
}

// The step Shopping chooses, when the gold pays for it.
std::optional<Purchase> affordableStep() {
    if (!g_plan || !g_plan->buysUpgrades) return std::nullopt;
    std::optional<Purchase> step = cheapestStep();
    if (!step || step->price > ZDEncrypt::getInstance()->getGoldCount()) return std::nullopt;
    return step;
}

// Shows the item's row on the right: a tap on the row, or first a swipe that brings it into the
// list's view.
void showItem(AutoplayTurn& turn, KORSceneUpdate& scene, int item) {
    engine::ListView* list = scene.getListView();
    engine::Widget* row = list ? list->getItem(static_cast<size_t>(item)) : nullptr;
    engine::Node* button = row ? row->getChildByTag(KORSceneUpdate::kRowButtonTag) : nullptr;
    if (!button || !list->getParent() || list->isScrolling()) return;
    const engine::Rect view = list->getBoundingBox();
    const engine::Vec2 at = list->getParent()->convertToNodeSpace(AutoplayTurn::centerOf(button));
    if (view.contains(at)) {
        turn.tap(button, kMenuFinger);
        return;
    }
    // Pushing the rows up brings the lower ones into view.
    const engine::Vec2 middle = list->getParent()->convertToWorldSpace({view.midX(), view.midY()});
    const float rowHeight = row->getContentSize().height;
    const float push = at.y < view.minY() ? rowHeight : -rowHeight;
    turn.drag(middle, {middle.x, middle.y + push}, kDragFrames, kMenuFinger);
}

// Leaves the battle on screen for the hub: pause, then the pause overlay's back button.
bool leaveBattle(AutoplayTurn& turn) {
    if (!g_plan || !g_plan->leaveBattle || turn.scene()->getName() != KORSceneGame::kSceneName) return false;
    if (!mayTap(turn)) return true;
    engine::Node* back = turn.find("pause-back");
    if (back && isReady(back)) turn.tap(back, kMenuFinger);
    else if (engine::Node* pause = turn.find(KORSceneGame::kPauseName); isReady(pause)) turn.tap(pause, kMenuFinger);
    return true;
}

// The hub: to the upgrade scene of the step it can pay for, else "play"; short of stamina it
// waits, touching nothing, while the stamina comes back.
bool playHub(AutoplayTurn& turn) {
    if (!g_plan || turn.scene()->getName() != KORSceneEquip::kSceneName) return false;
    if (closeOverlay(turn) || !mayTap(turn)) return true;
    if (std::optional<Purchase> step = affordableStep())
        turn.tap(turn.find(kModeButtons[static_cast<int>(step->kind)]), kMenuFinger);
    else if (canStartFloor())
        turn.tap(turn.find("play"), kMenuFinger);
    return true;
}

// The upgrade scene: puts the strongest item of its kind back in use, buys the steps of its kind
// one tap at a time, goes back to the hub for a step of another kind, and plays when none is left.
bool playUpgrades(AutoplayTurn& turn) {
    auto* scene = dynamic_cast<KORSceneUpdate*>(turn.scene());
    if (!g_plan || !scene) return false;
    if (closeOverlay(turn) || !mayTap(turn)) return true;
    const auto kind = static_cast<ItemKind>(scene->getMode());
    if (const int strongest = strongestOwned(kind); strongest != itemInUse(kind)) {
        if (scene->getShownItem() != strongest) showItem(turn, *scene, strongest);
        else turn.tap(turn.find("equip"), kMenuFinger);
        return true;
    }
    if (std::optional<Purchase> step = affordableStep()) {
        if (step->kind != kind) turn.tap(turn.find("back"), kMenuFinger);
        else if (scene->getShownItem() != step->item) showItem(turn, *scene, step->item);
        else if (step->bought) turn.tap(turn.find("equip"), kMenuFinger);
        else if (engine::Node* upgrade = turn.find("upgrade"); isReady(upgrade)) turn.tap(upgrade, kMenuFinger);
        return true;
    }
    turn.tap(turn.find(canStartFloor() ? "play" : "back"), kMenuFinger);
    return true;
}

}  // namespace

void setMenuPlan(MenuPlan* plan) { g_plan = plan; }

// Asked after the gift packs' rule (free packs claimed, offers closed) and before the host's own
// battle and menu rules.
AUTOPLAY_RULE("sim-leave-battle", 90, leaveBattle);
AUTOPLAY_RULE("sim-hub", 190, playHub);
AUTOPLAY_RULE("sim-upgrades", 190, playUpgrades);

}  // namespace sim
