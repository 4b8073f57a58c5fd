#include "Shopping.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/KORXMLReader.h"
#include "profile/ZDEncrypt.h"

namespace sim {
namespace {

// The upgrade scene's buying prices; diamond prices are out of a gold-only player's reach.
constexpr int kShieldGold[] = {0, 100000, -1, -1};
constexpr int kWeaponGold[] = {0, 200000, -1, -1, -1, -1, -1};
constexpr int kCharacterGold[] = {0, -1, -1, -1, -1};

int currentItemOf(ItemKind kind) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (kind) {
    case ItemKind::Shield: return profile->getCurShield();
    case ItemKind::Weapon: return profile->getCurWeapon();
    case ItemKind::Character: return profile->getCurCharacter();
    }
    return 0;
}

int levelOf(ItemKind kind, int item) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (kind) {
    case ItemKind::Shield: return profile->getSheildLVLById(item);
    case ItemKind::Weapon: return profile->getWeaponLVLById(item);
    case ItemKind::Character: return profile->getCharLVLById(item);
    }
    return 0;
}

bool isUnlocked(ItemKind kind, int item) {
    if (item == 0) return true;  // owned from the start, whatever the flag says
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (kind) {
    case ItemKind::Shield: return profile->getIsUnSheildById(item);
    case ItemKind::Weapon: return profile->getIsUnWeaponById(item);
    case ItemKind::Character: return profile->getIsUnCharById(item);
    }
    return false;
}

// The record's price of the level after `level` (0-based), as the upgrade scene reads it: the
// record of level + 2 (1-based) asks it; none when that record is missing or asks nothing.
std::optional<int> nextLevelPrice(ItemKind kind, int item, int level) {
    KORXMLReader* reader = KORXMLReader::getInstance();
    int price = 0, currency = 0;
    bool found = false;
    auto take = [&](const auto& record) {
        if (!record || record->getLevel() <= 0) return;
        found = true;
        price = record->getConPrice();
        currency = record->getConType();
    };
    switch (kind) {
    case ItemKind::Shield: take(reader->getSheildData(item + 1, level + 2)); break;
    case ItemKind::Weapon: take(reader->getWeaponData(item + 1, level + 2)); break;
    case ItemKind::Character: take(reader->getCharacterData(item + 1, level + 2)); break;
    }
    if (!found || price <= 0 || currency != 0) return std::nullopt;
    return price;
}

// What an item of the kind is worth in a fight at a level: the gun's attack, the shield's
// strength, the character's life with its damage bonus.
double powerOf(ItemKind kind, int item, int level) {
    KORXMLReader* reader = KORXMLReader::getInstance();
    switch (kind) {
    case ItemKind::Shield:
        if (auto r = reader->getSheildData(item + 1, level + 1)) return r->getShie();
        break;
    case ItemKind::Weapon:
        if (auto r = reader->getWeaponData(item + 1, level + 1)) return r->getAttack();
        break;
    case ItemKind::Character:
        if (auto r = reader->getCharacterData(item + 1, level + 1)) return r->getLife() * (1 + r->getHarm() / 1000.0);
        break;
    }
    return 0;
}

// The item's power at the highest level the tables give it. The tables do not change during a
// run, and the hub asks for the ladder at every frame.
double topPowerOf(ItemKind kind, int item) {
    static std::map<std::pair<int, int>, double> known;
    const auto key = std::make_pair(static_cast<int>(kind), item);
    if (auto it = known.find(key); it != known.end()) return it->second;
    int level = 0;
    while (powerOf(kind, item, level + 1) > 0) ++level;
    return known[key] = powerOf(kind, item, level);
}

// The items a gold player climbs through: those it owns, the highest ceiling first (the packs'
// items), then those gold can buy, in the shop's order.
std::vector<int> ladderOf(ItemKind kind) {
    std::vector<int> owned, buyable;
    for (int item = 0; item < itemCount(kind); ++item) {
        if (isUnlocked(kind, item)) owned.push_back(item);
        else if (goldPriceOf(kind, item) > 0) buyable.push_back(item);
    }
    std::stable_sort(owned.begin(), owned.end(),
                     [kind](int a, int b) { return topPowerOf(kind, a) > topPowerOf(kind, b); });
    owned.insert(owned.end(), buyable.begin(), buyable.end());
    return owned;
}

// The first item of the ladder that is not at its top gets its next level; when all owned ones
// are at the top, the next one is bought.
std::optional<Purchase> nextStep(ItemKind kind) {
    for (int item : ladderOf(kind)) {
        if (!isUnlocked(kind, item)) return Purchase{kind, item, levelOf(kind, item), goldPriceOf(kind, item), true};
        const int level = levelOf(kind, item);
        if (std::optional<int> price = nextLevelPrice(kind, item, level)) return Purchase{kind, item, level + 1, *price, false};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Purchase> cheapestStep(bool withShields) {
    std::optional<Purchase> best;
    for (ItemKind kind : {ItemKind::Character, ItemKind::Weapon, ItemKind::Shield}) {
        if (kind == ItemKind::Shield && !withShields) continue;
        std::optional<Purchase> step = nextStep(kind);
        if (step && (!best || step->price < best->price)) best = step;
    }
    return best;
}

int itemCount(ItemKind kind) {
    switch (kind) {
    case ItemKind::Shield: return static_cast<int>(std::size(kShieldGold));
    case ItemKind::Weapon: return static_cast<int>(std::size(kWeaponGold));
    case ItemKind::Character: return static_cast<int>(std::size(kCharacterGold));
    }
    return 0;
}

int goldPriceOf(ItemKind kind, int item) {
    if (item < 0 || item >= itemCount(kind)) return -1;
    switch (kind) {
    case ItemKind::Shield: return kShieldGold[item];
    case ItemKind::Weapon: return kWeaponGold[item];
    case ItemKind::Character: return kCharacterGold[item];
    }
    return -1;
}

int cheapestNextStep(bool withShields) {
    std::optional<Purchase> step = cheapestStep(withShields);
    return step ? step->price : 0;
}

int itemInUse(ItemKind kind) { return currentItemOf(kind); }

// Buying puts the new item in use (the upgrade scene's buy button); the player then keeps the
// strongest item it owns in use, so a new gun at its first level waits until it has grown.
int strongestOwned(ItemKind kind) {
    int best = currentItemOf(kind);
    double bestPower = powerOf(kind, best, levelOf(kind, best));
    for (int item : ladderOf(kind)) {
        if (!isUnlocked(kind, item)) continue;
        const double power = powerOf(kind, item, levelOf(kind, item));
        if (power > bestPower) best = item, bestPower = power;
    }
    return best;
}

}  // namespace sim
