#pragma once
// The simulated player between floors: rules for the built-in player that take over the hub, the
// upgrade scene and leaving a battle through its pause overlay. Like a person, they only tap the
// buttons on screen; what to buy is Shopping's choice.
namespace sim {

struct MenuPlan {
    bool buysUpgrades = false;
    bool buysShields = true;   // a player who never raises the shield buys none of its levels
    bool leaveBattle = false;  // pause the battle on screen and go back to the hub to shop
};

// The plan the rules follow (one career per process); none leaves the menus to the host's rules.
void setMenuPlan(MenuPlan* plan);

}  // namespace sim
