/*
 * Holds the table that ties each sound number to a title, a music flag and the function that
 * renders it. The table stores callables, not audio, so reading it synthesizes nothing until a
 * caller invokes an entry's make. It is built on the first call and lives until the program ends,
 * so callers may keep the reference.
 */
#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"

namespace sounds {

const std::vector<SoundRecipe>& catalogue() {
    using namespace effects;
    // Entries are not in numeric order and the numbers have gaps, so a position in the vector is
    // not a sound number. The hurt and death entries need lambdas because make takes no arguments;
    // number 38, for instance, fixes character 1.
    static const std::vector<SoundRecipe> recipes = {
        {1, "main theme", true, mainTheme},
        {4, "shop button", false, buttonShop},
        {5, "button", false, buttonCommon},
        {7, "upgrade button", false, buttonUpgrade},
        {8, "equip button", false, buttonEquip},
        {11, "shot", false, weaponShot},
        {12, "shield", false, shieldBlock},
        {13, "hurt, character 0", false, [] { return playerHurt(0); }},
        {38, "hurt, character 1", false, [] { return playerHurt(1); }},
        {15, "hurt, character 2", false, [] { return playerHurt(2); }},
        {14, "hurt, character 3", false, [] { return playerHurt(3); }},
        {17, "hurt, character 4", false, [] { return playerHurt(4); }},
        {18, "death, character 0", false, [] { return playerDeath(0); }},
        {19, "death, character 1", false, [] { return playerDeath(1); }},
        {20, "death, character 2", false, [] { return playerDeath(2); }},
        {37, "death, character 3", false, [] { return playerDeath(3); }},
        {22, "death, character 4", false, [] { return playerDeath(4); }},
        {25, "monster death", false, monsterDeath},
        {26, "monster roar", false, monsterRoar},
        {27, "monster hurt", false, monsterHurt},
        {29, "heal", false, heal},
        {31, "freeze", false, freeze},
        {32, "bomb", false, bomb},
        {33, "monster attack", false, monsterAttack},
        {34, "timer tick", false, timerTick},
        {35, "floor won", false, winJingle},
        {36, "floor failed", false, failJingle},
        {39, "door close", false, doorClose},
        {40, "coin", false, coin},
        {41, "monster hit", false, monsterHit},
    };
    return recipes;
}

}  // namespace sounds
