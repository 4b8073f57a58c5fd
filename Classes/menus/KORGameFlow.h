#pragma once
// Joins the menus to the shell, which knows nothing of them, to the battle and to the gift packs
// and the social scenes.
#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The loading hands over to the main scene, and the stamina countdown on screen is settled when
// the application leaves and returns. The host calls this once before it starts the game.
void installGameFlow();

// Replaces the running scene with a new battle of the profile's floor, at once.
void startBattleScene();

// Gift packs offered by the menus; null when there is none to give.
engine::Node* exitGiftOverlay();
engine::Node* manualGiftOverlay();
engine::Node* goldGiftOverlay();
// The pack the upgrade scene of `mode` offers on this floor, if any.
engine::Node* modeGiftOverlay(int mode);

// The social scenes the hub leads to; each registers how it is made.
enum class SocialScene { Friends, Messages };
void setSocialSceneMaker(SocialScene scene, std::function<engine::Scene*()> maker);
// Replaces the running scene with it; false (and a log line) when it has no maker.
bool openSocialScene(SocialScene scene);
