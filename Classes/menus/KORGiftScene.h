#pragma once
// How the gift overlays reach the scene they were opened over: the battle (paused while a pack
// is open), a menu scene with the top bar, or the title scene.
class KORGiftScene {
public:
    // No other overlay open (tag 999 or the pause overlay) and, over a battle, the floor still
    // undecided.
    static bool canOpenFreePack();
    static void resumeBattle();
    static void refreshBattleToolsAndGold();
    static void refillBattleClip();
    static void continueBattlePass();
    // After an equipment pack: the battle restarts, the upgrade scene reopens in its mode; a
    // scene that cannot be made leaves the player where he is.
    static void restartWithNewEquipment();
    static void refreshMenuTopBar();
    static void openExitConfirm();
};
