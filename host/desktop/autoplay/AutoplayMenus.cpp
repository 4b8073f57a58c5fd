// The built-in player's rules for the menus. It starts the game from the title scene; in the hub
// it buys the cheapest gold upgrade of what it has equipped (character, weapon or shield) when its
// gold pays for it, in the upgrade scene, and then starts the floor; it closes every offer and
// the shop without buying, and never quits.
#include <climits>
#include <string>

#include "autoplay/Autoplay.h"
#include "data/KORXMLReader.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "menus/KORSceneBase.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "menus/KORSceneUpdate.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDFgLayer.h"

namespace {

constexpr int kMenuFinger = 3;
// Frames between two taps on a menu: room for a scene to swap and a button to answer.
constexpr long kTapPause = 30;
constexpr const char* kModeButtons[] = {"upgrade-shield", "upgrade-weapon", "upgrade-character"};

bool isReady(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    return item && item->isEnabled() && AutoplayTurn::isShown(item);
}

// True when the rule may tap again (and starts the pause).
bool mayTap(AutoplayTurn& turn) {
    long& last = turn.counter("menu-tap");
    if (last != 0 && turn.frame() - last < kTapPause) return false;
    last = turn.frame();
    return true;
}

// An open offer or the shop is closed by a tap beside its panel; true while one is open.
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

int equippedOf(int mode) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    return mode == KORSceneUpdate::kModeSheild   ? profile->getCurShield()
           : mode == KORSceneUpdate::kModeWeapon ? profile->getCurWeapon()
                                                 : profile->getCurCharacter();
}

int levelOf(int mode, int id) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    return mode == KORSceneUpdate::kModeSheild   ? profile->getSheildLVLById(id)
           : mode == KORSceneUpdate::kModeWeapon ? profile->getWeaponLVLById(id)
                                                 : profile->getCharLVLById(id);
}

// The gold the next level of the equipped item of `mode` asks; INT_MAX when it asks diamonds or
// is at its top.
int nextGoldPrice(int mode) {
    const int id = equippedOf(mode);
    const int nextLevel = levelOf(mode, id) + 2;
    KORXMLReader* reader = KORXMLReader::getInstance();
    int price = 0, currency = 0;
    if (mode == KORSceneUpdate::kModeSheild) {
        if (auto next = reader->getSheildData(id + 1, nextLevel)) price = next->getConPrice(), currency = next->getConType();
    } else if (mode == KORSceneUpdate::kModeWeapon) {
        if (auto next = reader->getWeaponData(id + 1, nextLevel)) price = next->getConPrice(), currency = next->getConType();
    } else if (auto next = reader->getCharacterData(id + 1, nextLevel)) {
        price = next->getConPrice(), currency = next->getConType();
    }
    return price > 0 && currency == KORSceneUpdate::kGold ? price : INT_MAX;
}

// The mode whose equipped item has the cheapest gold upgrade the gold pays for; -1 for none.
int affordableMode() {
    const int gold = ZDEncrypt::getInstance()->getGoldCount();
    int best = -1, bestPrice = INT_MAX;
    for (int mode = 0; mode < 3; ++mode) {
        const int price = nextGoldPrice(mode);
        if (price <= gold && price < bestPrice) best = mode, bestPrice = price;
    }
    return best;
}

bool playMain(AutoplayTurn& turn) {
    if (turn.scene()->getName() != KORSceneMain::kSceneName) return false;
    if (closeOverlay(turn)) return true;
    engine::Node* start = turn.find("start");
    auto* main = dynamic_cast<KORSceneMain*>(turn.scene());
    if (start && main && !main->isStarted() && mayTap(turn)) turn.tap(start, kMenuFinger);
    return true;
}

bool playEquip(AutoplayTurn& turn) {
    if (turn.scene()->getName() != KORSceneEquip::kSceneName) return false;
    if (closeOverlay(turn)) return true;
    if (!mayTap(turn)) return true;
    const int mode = affordableMode();
    if (mode >= 0) {
        turn.tap(turn.find(kModeButtons[mode]), kMenuFinger);
        return true;
    }
    if (canStartFloor()) turn.tap(turn.find("play"), kMenuFinger);
    return true;
}

bool playUpdate(AutoplayTurn& turn) {
    if (turn.scene()->getName() != KORSceneUpdate::kSceneName) return false;
    if (closeOverlay(turn)) return true;
    if (!mayTap(turn)) return true;
    auto* scene = dynamic_cast<KORSceneUpdate*>(turn.scene());
    // It came here for one upgrade of the item it has on; then on to the floor.
    long& bought = turn.counter("update-bought");
    long& seen = turn.counter("update-scene");
    const long id = reinterpret_cast<long>(scene);
    if (seen != id) seen = id, bought = 0;
    engine::Node* upgrade = turn.find("upgrade");
    if (!bought && scene && nextGoldPrice(scene->getMode()) <= ZDEncrypt::getInstance()->getGoldCount() &&
        isReady(upgrade)) {
        bought = 1;
        turn.tap(upgrade, kMenuFinger);
        return true;
    }
    turn.tap(turn.find(canStartFloor() ? "play" : "back"), kMenuFinger);
    return true;
}

}  // namespace

AUTOPLAY_RULE("main", 200, playMain);
AUTOPLAY_RULE("equip", 210, playEquip);
AUTOPLAY_RULE("update", 220, playUpdate);
