#include "Shopping.h"

#include <optional>

#include "data/KORXMLReader.h"
#include "profile/ZDEncrypt.h"

namespace sim {
namespace {

// The upgrade scene's buying prices; diamond prices are out of a gold-only player's reach.
constexpr int kShieldGold[] = {0, 100000, -1, -1};
constexpr int kWeaponGold[] = {0, 200000, -1, -1, -1, -1, -1};
constexpr int kCharacterGold[] = {0, -1, -1, -1, -1};

int currentItem(ItemKind kind) {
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

std::optional<Purchase> nextStep(ItemKind kind) {
    const int item = currentItem(kind);
    const int level = levelOf(kind, item);
    if (std::optional<int> price = nextLevelPrice(kind, item, level))
        return Purchase{kind, item, level + 1, *price, false};
    // At the top: the next item of the kind that gold buys and that is not owned yet.
    for (int other = item + 1; other < itemCount(kind); ++other) {
        const int price = goldPriceOf(kind, other);
        if (price > 0 && !isUnlocked(kind, other)) return Purchase{kind, other, levelOf(kind, other), price, true};
    }
    return std::nullopt;
}

std::optional<Purchase> cheapestStep() {
    std::optional<Purchase> best;
    for (ItemKind kind : {ItemKind::Character, ItemKind::Weapon, ItemKind::Shield}) {
        std::optional<Purchase> step = nextStep(kind);
        if (step && (!best || step->price < best->price)) best = step;
    }
    return best;
}

void apply(const Purchase& purchase) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    const auto level = static_cast<int8_t>(purchase.level);
    const auto item = static_cast<int8_t>(purchase.item);
    switch (purchase.kind) {
    case ItemKind::Shield:
        if (purchase.bought) {
            profile->setIsUnSheildById(item, true);
            profile->setCurShield(item);
        } else {
            profile->setSheildLVLById(item, level);
        }
        break;
    case ItemKind::Weapon:
        if (purchase.bought) {
            profile->setIsUnWeaponById(item, true);
            profile->setCurWeapon(item);
        } else {
            profile->setWeaponLVLById(item, level);
        }
        break;
    case ItemKind::Character:
        if (purchase.bought) {
            profile->setIsUnCharById(item, true);
            profile->setCurCharacter(item);
        } else {
            profile->setCharLVLById(item, level);
        }
        break;
    }
}

}  // namespace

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

int cheapestNextStep() {
    std::optional<Purchase> step = cheapestStep();
    return step ? step->price : 0;
}

ShoppingResult spendGold() {
    ShoppingResult result;
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    while (std::optional<Purchase> step = cheapestStep()) {
        const int gold = profile->getGoldCount();
        if (step->price > gold) break;
        profile->setGoldCount(gold - step->price);
        apply(*step);
        result.spent += step->price;
        result.purchases.push_back(*step);
    }
    result.cheapestNext = cheapestNextStep();
    return result;
}

}  // namespace sim
