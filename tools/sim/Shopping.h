#pragma once
// What a simulated player buys between floors, read from the profile and the upgrade scene's
// prices (the purchases themselves are taps in the upgrade scene): the cheapest step first. A step
// is the next level of the character, weapon or shield in use; once that is at its top, buying the
// next item of the kind that gold can buy, then its levels. The strongest item owned of each kind
// is the one in use.
#include <optional>

namespace sim {

enum class ItemKind { Shield = 0, Weapon = 1, Character = 2 };

struct Purchase {
    ItemKind kind;
    int item = 0;        // 0-based id
    int level = 0;       // 0-based level after the purchase
    int price = 0;       // gold
    bool bought = false; // a new item rather than a level
};

// The cheapest step the profile could buy now, whatever the gold; none when none is left. Without
// `withShields` the shield's steps are left out.
std::optional<Purchase> cheapestStep(bool withShields);
// Its price; 0 when none is left.
int cheapestNextStep(bool withShields);

// The item of the kind the player wants in use: the strongest it owns (the one in use on a tie).
int strongestOwned(ItemKind kind);
int itemInUse(ItemKind kind);

// Buying prices in gold of the upgrade scene (0 = owned from the start, -1 = not for gold).
int goldPriceOf(ItemKind kind, int item);
int itemCount(ItemKind kind);

}  // namespace sim
