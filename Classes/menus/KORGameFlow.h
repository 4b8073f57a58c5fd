#pragma once
// Joins the menus to the shell, which knows nothing of them: the loading hands over to the main
// scene, and the stamina countdown on screen is settled when the application leaves and returns.
// The host calls this once before it starts the game.
void installGameFlow();
