#pragma once
// How a simulated player spends its gold between floors: the upgrade scene's prices, the cheapest
// step first. A step is the next level of the character, weapon or shield in use; once that is at
// its top, buying the next item of the kind that gold can buy, then its levels. The strongest
// item owned of each kind is the one in use.
#include <cstdint>
#include <vector>

namespace sim {

enum class ItemKind { Shield = 0, Weapon = 1, Character = 2 };

struct Purchase {
    ItemKind kind;
    int item = 0;        // 0-based id
    int level = 0;       // 0-based level after the purchase
    int price = 0;       // gold
    bool bought = false; // a new item rather than a level
};

struct ShoppingResult {
    std::vector<Purchase> purchases;
    int64_t spent = 0;
    int cheapestNext = 0;  // gold of the cheapest step left; 0 when no step is left that gold buys
};

// Buys steps with the profile's gold until the cheapest one costs more than is left.
ShoppingResult spendGold();

// The cheapest step the profile could buy now, whatever the gold; 0 when none is left.
int cheapestNextStep();

// Buying prices in gold of the upgrade scene (0 = owned from the start, -1 = not for gold).
int goldPriceOf(ItemKind kind, int item);
int itemCount(ItemKind kind);

}  // namespace sim
