/*
 * Constant rows of sprite-frame names, plus the lookup that turns a monster kind into a weapon
 * row. Each table is indexed directly by kind, character or variant, except the weapon table,
 * whose row comes from weaponRowOf. Slots without a name are null, which ends a sequence early; a
 * row that fills its slots has no end mark, so a reader must also stop at the slot count. The
 * header has to come first: its extern declarations give these const arrays external linkage.
 */
#include "shell/ZDFlashTables.h"

namespace flash_tables {

// Monsters 01 to 04 stand at kinds 0 to 3, and boss n at kind n + 3, so boss 05 is row 8. Rows 7
// and 14 are empty on purpose of the indexing: taking one out would shift later kinds onto the
// wrong pictures. Boss 10 (row 13) fills all eight slots and ends by the slot count alone.
const char* const kAttack[kMonsterKinds][8] = {
    {"monster01-attack001.png", "monster01-attack002.png", "monster01-attack003.png"},
    {"monster02-attack001.png", "monster02-attack002b.png"},
    {"monster03-attack001.png", "monster03-attack002.png", "monster03-attack003.png", "monster03-attack004.png",
     "monster03-attack005.png"},
    {"monster04-attack001.png", "monster04-attack002.png"},
    {"boss01-attack001.png", "boss01-attack002.png", "boss01-attack003.png", "boss01-attack004.png",
     "boss01-attack005.png"},
    {"boss02-attack001.png", "boss02-attack002b.png", "boss02-attack003.png"},
    {"boss03-attack001.png", "boss03-attack002.png", "boss03-attack003.png"},
    {},
    {"boss05-attack001.png", "boss05-attack002.png", "boss05-attack003.png"},
    {"boss06-attack001.png", "boss06-attack002.png", "boss06-attack003.png", "boss06-attack004.png"},
    {"boss07-attack001.png", "boss07-attack002.png", "boss07-attack003.png"},
    {"boss08-attack001.png", "boss08-attack002.png", "boss08-attack003b.png", "boss08-attack004.png"},
    {"boss09-attack001.png", "boss09-attack002b.png", "boss09-attack003.png"},
    {"boss10-attack001.png", "boss10-attack002.png", "boss10-attack003.png", "boss10-attack004.png",
     "boss10-attack005.png", "boss10-attack006.png", "boss10-attack007.png", "boss10-attack008.png"},
    {},
};

// Same row order as kAttack. Only kinds 0, 1, 5, 6, 8 and 12 have pictures here; the empty rows
// keep the others in place, and a request for one of them finds a null first slot.
const char* const kMonsterHurt[kMonsterKinds][4] = {
    {"monster01-hurt001.png", "monster01-hurt002.png", "monster01-hurt003.png"},
    {"monster02-hurt001.png", "monster02-hurt002.png", "monster02-hurt003.png"},
    {},
    {},
    {},
    {"boss02-hurt001.png", "boss02-hurt002.png", "boss02-hurt003.png"},
    {"boss03-hurt001.png", "boss03-hurt002.png", "boss03-hurt003.png"},
    {},
    {"boss05-hurt001.png", "boss05-hurt002.png"},
    {},
    {},
    {},
    {"boss09-hurt001.png", "boss09-hurt002.png"},
    {},
    {},
};

// Three names in four slots, so each row ends at its null fourth slot. The character order is
// shared with kCharacterDeath; reorder both together.
const char* const kCharacterHurt[kCharacters][4] = {
    {"man-hurt-001.png", "man-hurt-002.png", "man-hurt-003.png"},
    {"woman-hurt-001.png", "woman-hurt-002.png", "woman-hurt-003.png"},
    {"strong-hurt-001.png", "strong-hurt-002.png", "strong-hurt-003.png"},
    {"lolita-hurt-001.png", "lolita-hurt-002.png", "lolita-hurt-003.png"},
    {"captain-hurt-001.png", "captain-hurt-002.png", "captain-hurt-003.png"},
};

const char* const kMonsterDeath[2][12] = {
    {"siwang01-01.png", "siwang01-02.png", "siwang01-03.png", "siwang01-04.png", "siwang01-05.png"},
    {"siwang02-01.png", "siwang02-02.png", "siwang02-03.png", "siwang02-04.png", "siwang02-05.png"},
};

// Lengths differ by character, from four names (woman, strong) to six (lolita); the null after the
// last name sets the length, so no count is kept anywhere.
const char* const kCharacterDeath[kCharacters][8] = {
    {"man-die-001.png", "man-die-002.png", "man-die-003.png", "man-die-004.png", "man-die-005.png"},
    {"woman-die-001.png", "woman-die-002.png", "woman-die-003.png", "woman-die-004.png"},
    {"strong-die-001.png", "strong-die-002.png", "strong-die-003.png", "strong-die-004.png"},
    {"lolita-die-001.png", "lolita-die-002.png", "lolita-die-003.png", "lolita-die-004.png", "lolita-die-005.png",
     "lolita-die-006.png"},
    {"captain-die-001.png", "captain-die-002.png", "captain-die-003.png", "captain-die-004.png",
     "captain-die-005.png"},
};

// The two rows differ in length, four and six names, so they play for different times at the same
// frame step.
const char* const kShield[2][8] = {
    {"fhz001.png", "fhz002.png", "fhz003.png", "fhz004.png"},
    {"fhz-dakai001.png", "fhz-dakai002.png", "fhz-dakai003.png", "fhz-dakai004.png", "fhz-dakai005.png",
     "fhz-dakai006.png"},
};

const char* const kRevive[8] = {"fuhuo001.png", "fuhuo002.png", "fuhuo003.png",
                                "fuhuo004.png", "fuhuo005.png", "fuhuo006.png"};

const char* const kHeal[8] = {"huifu-001.png", "huifu-002.png", "huifu-003.png", "huifu-004.png"};

const char* const kHit[2][8] = {
    {"beijizhong-1.png", "beijizhong-2.png", "beijizhong-3.png"},
    {"menbeijizhong-1.png", "menbeijizhong-2.png", "menbeijizhong-3.png", "menbeijizhong-4.png",
     "menbeijizhong-5.png"},
};

// Rows are full at two names, with no null behind them: reading on would run into the next row.
// Index this with the result of weaponRowOf, not with a monster kind.
const char* const kMonsterWeapon[3][2] = {
    {"monster02-attack002a01.png", "monster02-attack002a02.png"},
    {"attack002a.png", "attack002b.png"},
    {"attack001a.png", "attack001b.png"},
};

const char* const kBomb[8] = {"dabaozha001.png", "dabaozha002.png", "dabaozha003.png", "dabaozha004.png"};

// All four slots are used, so the slot count is what ends this sequence.
const char* const kGold[4] = {"donghua-jinbi1.png", "donghua-jinbi2.png", "donghua-jinbi3.png",
                              "donghua-jinbi4.png"};

// Each picture of the after-death puff stays for two frame steps.
const char* const kAfterDeath[2][4] = {
    {"sihou02.png", "sihou02.png", "sihou01.png", "sihou01.png"},
    {"sihou-boss-01.png", "sihou-boss-01.png", "sihou-boss-02.png", "sihou-boss-02.png"},
};

const char* const kDoor[4] = {"gualanmen01.png", "gualanmen02.png", "gualanmen03.png", "gualanmen04.png"};

// Two names and two null slots; the sequence ends after the second picture.
const char* const kFinger[4] = {"tubiao2-1-libaojiemian.png", "tubiao2-2-libaojiemian.png"};

// Kinds 11 and 12 share row 2. Kind 5, for example, gives row 1, while kind 0 or a number outside
// the kinds gives -1, which must be tested before it is used as an index.
int weaponRowOf(int monsterKind) {
    switch (monsterKind) {
        case 1: return 0;   // monster 02
        case 5: return 1;   // boss 02
        case 11: return 2;  // boss 08
        case 12: return 2;  // boss 09
        default: return -1;
    }
}

}  // namespace flash_tables
