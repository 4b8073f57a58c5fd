// The built-in player's rules for the menus. It starts the game from the title scene; in the hub
// it buys the cheapest gold upgrade of what it has equipped (character, weapon or shield) when its
// gold pays for it, in the upgrade scene, and then starts the floor; it closes every offer and
// the shop without buying, and never quits.
#include <climits>
#include <string>

#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayMenuTaps.h"
#include "data/KORXMLReader.h"
#include "engine/core/Scene.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "menus/KORSceneUpdate.h"
#include "profile/ZDEncrypt.h"

namespace {

using autoplay::canStartFloor;
using autoplay::closeOverlay;
using autoplay::isReady;
using autoplay::mayTap;

constexpr int kMenuFinger = 3;
constexpr const char* kPace = "menu-tap";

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
    if (closeOverlay(turn, kMenuFinger, kPace)) return true;
    engine::Node* start = turn.find("start");
    auto* main = dynamic_cast<KORSceneMain*>(turn.scene());
    if (start && main && !main->isStarted() && mayTap(turn, kPace)) turn.tap(start, kMenuFinger);
    return true;
}

bool playEquip(AutoplayTurn& turn) {
    if (turn.scene()->getName() != KORSceneEquip::kSceneName) return false;
    if (closeOverlay(turn, kMenuFinger, kPace)) return true;
    if (!mayTap(turn, kPace)) return true;
    const int mode = affordableMode();
    if (mode >= 0) {
        turn.tap(turn.find(autoplay::kUpgradeModeButtons[mode]), kMenuFinger);
        return true;
    }
    if (canStartFloor()) turn.tap(turn.find("play"), kMenuFinger);
    return true;
}

bool playUpdate(AutoplayTurn& turn) {
    if (turn.scene()->getName() != KORSceneUpdate::kSceneName) return false;
    if (closeOverlay(turn, kMenuFinger, kPace)) return true;
    if (!mayTap(turn, kPace)) return true;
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
