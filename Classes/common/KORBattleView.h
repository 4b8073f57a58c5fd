#pragma once
// What the fight, the overlays and the gift packs ask of the screen a battle is fought on. The
// battle scene implements it; the fighters, the weapon, the spawner, the overlays and the packs
// find it as the running scene and never include the scene itself.
// When the running scene is not a battle view (a transition, a test scene), nothing is called.
#include "engine/core/Geometry.h"

class KORBattleView {
public:
    virtual ~KORBattleView() = default;

    // The running scene as a battle view, or null.
    static KORBattleView* running();

    // Pause / resume every moving part of the battle (monsters, bullets, the player's reload).
    virtual void pauseAllSchedule() = 0;
    virtual void resumeAllSchedule() = 0;

    // The player's life changed: redraw the life bar.
    virtual void updateCurHealBar() = 0;
    // A dead monster's gold flies from `point` (action layer space) to the counter.
    virtual void updateGoldLabel(engine::Vec2 point, int gold) = 0;
    // The remains of a dead monster at `point`.
    virtual void addMonsterDeadAfter(engine::Vec2 point, bool boss) = 0;

    // The player fell: offer the revive (once per death).
    virtual void addFgRebornLayer() = 0;
    // Fourth empty-clip press on the second floor: the finger hint on the bomb button.
    virtual void addFingerAtBomb() = 0;
    // Fourth empty-clip press elsewhere, after pauseAllSchedule(): the quick-offer overlay at
    // z-order 999, tag 999. `bulletOffer` true asks for the clip offer, false for the tool offer
    // (the bomb one).
    virtual void addBulletOffer(bool bulletOffer) = 0;

    // The fire button: clip fill in percent (every frame), blink on an empty press, the refresh
    // sweep after a revive.
    virtual void setWeaponPercentage(float percent) = 0;
    virtual void blinkWeaponButton() = 0;
    virtual void runWeaponFresh(float seconds) = 0;

    // --- What the overlays and the gift packs ask; a view that plays no whole floor ignores them.
    // Pause: the floor again from the start.
    virtual void restartGame() {}
    // Revive refused: the floor is lost.
    virtual void failChapter() {}
    // Revived (with the free bombs when `bombs`).
    virtual void rebornPlayer(bool bombs) { (void)bombs; }
    // A pack was bought: tool counts and gold again, a full clip, the floor's end after its pack.
    virtual void updateToolAndGold() {}
    virtual void fullBullet() {}
    virtual void gamePassFls() {}
    // Won or lost: nothing a pack gives changes the floor any more.
    virtual bool isDecided() const { return false; }
};
