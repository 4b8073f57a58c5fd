#pragma once
// What the built-in player's menu rules and the balance simulator's share: a menu button ready to
// press, the pause between two taps, closing an offer or the shop, and whether "play" can start a
// floor.
#include <string>

class AutoplayTurn;
namespace engine {
class Node;
}  // namespace engine

namespace autoplay {

// The hub's buttons into the upgrade scene, by the scene's mode (shield, weapon, character).
inline constexpr const char* kUpgradeModeButtons[] = {"upgrade-shield", "upgrade-weapon", "upgrade-character"};

// Frames between two taps on a menu: room for a scene to swap and a button to answer.
constexpr long kMenuTapPause = 30;

// A menu item on screen that answers a touch.
bool isReady(engine::Node* node);
// True when a rule may tap again (and starts the pause); rules that keep their own pace count it
// in a counter of their own, `pace`.
bool mayTap(AutoplayTurn& turn, const std::string& pace);
// An open offer or the shop is closed by a tap of `finger` beside its panel; true while one is open.
bool closeOverlay(AutoplayTurn& turn, int finger, const std::string& pace);
// Enough stamina (or endless stamina) to start a floor from the hub.
bool canStartFloor();

}  // namespace autoplay
