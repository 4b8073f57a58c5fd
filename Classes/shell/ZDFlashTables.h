#pragma once
// The frame sequences of every animation the game plays, as rows of sprite-frame names.
// A row has a fixed number of slots; its sequence ends at the last slot or the first empty one,
// and a row whose first slot is empty has no animation.

namespace flash_tables {

constexpr int kMonsterKinds = 15;
constexpr int kCharacters = 5;

extern const char* const kAttack[kMonsterKinds][8];
extern const char* const kMonsterHurt[kMonsterKinds][4];
extern const char* const kCharacterHurt[kCharacters][4];
extern const char* const kMonsterDeath[2][12];
extern const char* const kCharacterDeath[kCharacters][8];
extern const char* const kShield[2][8];
extern const char* const kRevive[8];
extern const char* const kHeal[8];
extern const char* const kHit[2][8];
extern const char* const kMonsterWeapon[3][2];
extern const char* const kBomb[8];
extern const char* const kGold[4];
extern const char* const kAfterDeath[2][4];  // 0 ordinary monster, 1 boss
extern const char* const kDoor[4];
extern const char* const kFinger[4];

// The monster-weapon row of a monster kind, or -1 when the kind throws nothing.
int weaponRowOf(int monsterKind);

}  // namespace flash_tables
