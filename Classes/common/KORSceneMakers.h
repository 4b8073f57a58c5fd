#pragma once
// The scenes and overlays one game folder opens but another builds. Each folder stays unaware of
// the others: the game flow registers every maker once at start. Without a maker the call gives
// null (and the caller shows nothing), or false with a log line where a scene was to open.
#include <functional>
#include <string>

#include "shell/ZDFgLayer.h"

namespace engine {
class Scene;
}  // namespace engine

// --- Scenes ----------------------------------------------------------------------------------
void setBattleSceneMaker(std::function<engine::Scene*()> maker);
// A new battle of the profile's floor; null without a maker or when it cannot be built.
engine::Scene* createBattleScene();
// Replaces the running scene with a new battle, at once; false (and a log line) without one.
bool startBattleScene();

// Where the battle returns when the player leaves or loses.
void setHubSceneMaker(std::function<engine::Scene*()> maker);
engine::Scene* createHubScene();

// The social scenes the hub leads to.
enum class SocialScene { Friends, Messages };
void setSocialSceneMaker(SocialScene scene, std::function<engine::Scene*()> maker);
// Replaces the running scene with it; false (and a log line) when it has no maker or none is built.
bool openSocialScene(SocialScene scene);

// --- Gift packs --------------------------------------------------------------------------------
// Every pack a scene may offer; a maker gives null when there is none to give.
struct KORGiftMakers {
    std::function<ZDFgLayer*()> exitGift;            // the title's quit offer
    std::function<ZDFgLayer*()> manualGift;          // short of stamina
    std::function<ZDFgLayer*()> goldGift;            // short of gold
    std::function<ZDFgLayer*(int mode)> modeGift;    // the upgrade scene of `mode`, on this floor
    std::function<ZDFgLayer*()> chapterGift;         // the pack of this floor
    std::function<ZDFgLayer*(int chapter)> freeGift; // the free pack of `chapter`
    std::function<ZDFgLayer*()> bulletGift;          // an empty clip
    std::function<ZDFgLayer*(bool bomb)> toolGift;   // no tool left
    std::function<ZDFgLayer*()> upgradeGift;         // the upgrade pack of a lost floor
};
void setGiftMakers(KORGiftMakers makers);
ZDFgLayer* exitGiftOverlay();
ZDFgLayer* manualGiftOverlay();
ZDFgLayer* goldGiftOverlay();
ZDFgLayer* modeGiftOverlay(int mode);
ZDFgLayer* chapterGiftOverlay();
ZDFgLayer* freeGiftOverlay(int chapter);
ZDFgLayer* bulletGiftOverlay();
ZDFgLayer* toolGiftOverlay(bool bomb);
ZDFgLayer* upgradeGiftOverlay();

// --- The battle's own overlays -----------------------------------------------------------------
struct KORBattleOverlayMakers {
    std::function<ZDFgLayer*()> help;                              // the first floor's lesson
    std::function<ZDFgLayer*(const std::string& panel)> pause;     // the pause panel on `panel`
    std::function<ZDFgLayer*()> reborn;                            // the revive offer
};
void setBattleOverlayMakers(KORBattleOverlayMakers makers);
ZDFgLayer* helpOverlay();
ZDFgLayer* pauseOverlay(const std::string& panel);
ZDFgLayer* rebornOverlay();

// --- Quitting ----------------------------------------------------------------------------------
// What the battle keeps alive between floors, released when the player quits the game.
void setBattleTeardown(std::function<void()> teardown);
void tearDownBattle();
