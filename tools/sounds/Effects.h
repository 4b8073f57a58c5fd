#pragma once
// The short effects. Character voices are indexed by the character (0..4).
#include "Track.h"

namespace sounds::effects {

Track buttonShop();
Track buttonCommon();
Track buttonUpgrade();
Track buttonEquip();
Track weaponShot();
Track shieldBlock();
Track playerHurt(int character);
Track playerDeath(int character);
Track monsterDeath();
Track monsterRoar();
Track monsterHurt();
Track heal();
Track freeze();
Track bomb();
Track monsterAttack();
Track timerTick();
Track winJingle();
Track failJingle();
Track doorClose();
Track coin();
Track monsterHit();

}  // namespace sounds::effects
