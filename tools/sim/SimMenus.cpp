#include "SimMenus.h"

#include "Shopping.h"
#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayMenuTaps.h"
#include "engine/core/Scene.h"
#include "engine/ui/ListView.h"
#include "battle/KORSceneGame.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneUpdate.h"
#include "menus/KORUpgradeRow.h"
#include "profile/ZDEncrypt.h"

namespace sim {
namespace {

using autoplay::canStartFloor;
using autoplay::closeOverlay;
using autoplay::isReady;
using autoplay::mayTap;

constexpr int kMenuFinger = 4;
constexpr const char* kPace = "sim-menu-tap";
constexpr int kDragFrames = 20;

MenuPlan* g_plan = nullptr;

// The step Shopping chooses, when the gold pays for it.
std::optional<Purchase> affordableStep() {
    if (!g_plan || !g_plan->buysUpgrades) return std::nullopt;
    std::optional<Purchase> step = cheapestStep(g_plan->buysShields);
    if (!step || step->price > ZDEncrypt::getInstance()->getGoldCount()) return std::nullopt;
    return step;
}

// Shows the item's row on the right: a tap on the row, or first a swipe that brings it into the
// list's view.
void showItem(AutoplayTurn& turn, KORSceneUpdate& scene, int item) {
    engine::ListView* list = scene.getListView();
    engine::Widget* row = list ? list->getItem(static_cast<size_t>(item)) : nullptr;
    engine::Node* button = row ? row->getChildByTag(KORUpgradeRow::kRowButtonTag) : nullptr;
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
    if (!mayTap(turn, kPace)) return true;
    engine::Node* back = turn.find("pause-back");
    if (back && isReady(back)) turn.tap(back, kMenuFinger);
    else if (engine::Node* pause = turn.find(KORSceneGame::kPauseName); isReady(pause)) turn.tap(pause, kMenuFinger);
    return true;
}

// The hub: to the upgrade scene of the step it can pay for, else "play"; short of stamina it
// waits, touching nothing, while the stamina comes back.
bool playHub(AutoplayTurn& turn) {
    if (!g_plan || turn.scene()->getName() != KORSceneEquip::kSceneName) return false;
    if (closeOverlay(turn, kMenuFinger, kPace) || !mayTap(turn, kPace)) return true;
    if (std::optional<Purchase> step = affordableStep())
        turn.tap(turn.find(autoplay::kUpgradeModeButtons[static_cast<int>(step->kind)]), kMenuFinger);
    else if (canStartFloor())
        turn.tap(turn.find("play"), kMenuFinger);
    return true;
}

// The upgrade scene: puts the strongest item of its kind back in use, buys the steps of its kind
// one tap at a time, goes back to the hub for a step of another kind, and plays when none is left.
bool playUpgrades(AutoplayTurn& turn) {
    auto* scene = dynamic_cast<KORSceneUpdate*>(turn.scene());
    if (!g_plan || !scene) return false;
    if (closeOverlay(turn, kMenuFinger, kPace) || !mayTap(turn, kPace)) return true;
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
