#pragma once
// The one place that knows every game folder: it registers how the battle, the hub, the gift packs,
// the overlays and the social scenes are made, joins the menus to the shell, which knows nothing of
// them, and puts the whole game back to a fresh start for the tests.

// Registers every scene and overlay maker the game folders open each other through.
void wireGameScenes();

// wireGameScenes(), then: the loading hands over to the main scene, and the stamina countdown on
// screen is settled when the application leaves and returns. The host calls this once before it
// starts the game.
void installGameFlow();

// Every process-wide piece of game state back to a fresh start: the singletons (profile, texts,
// tables, animations, spawner, bullets, network), the hooks into the shell and the battle's
// leftovers. For tests; the makers stay registered.
void resetGameState();
