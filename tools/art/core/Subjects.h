#pragma once
// Each subject folder adds its pictures to the catalog.
#include "core/Catalog.h"

namespace art {

void addPlayers(Catalog& catalog);     // characters/
void addMinions(Catalog& catalog);     // monsters/
void addBosses(Catalog& catalog);      // monsters/
void addMonsterFx(Catalog& catalog);   // monsters/
void addWeapons(Catalog& catalog);     // weapons/
void addShields(Catalog& catalog);     // weapons/
void addButtons(Catalog& catalog);     // ui/
void addPanels(Catalog& catalog);      // ui/
void addIcons(Catalog& catalog);       // ui/
void addHud(Catalog& catalog);         // ui/
void addWords(Catalog& catalog);       // ui/
void addCabin(Catalog& catalog);       // cabin/
void addEffects(Catalog& catalog);     // effects/

}  // namespace art
