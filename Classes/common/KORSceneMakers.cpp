/*
 * Holds one process-wide set of callbacks that build scenes and overlays, so a caller can open a
 * screen without including the code that builds it. The set functions fill the slots; the create,
 * open and overlay functions call them through make(), which turns an empty slot into null.
 * startBattleScene and openSocialScene also put the result on the stage.
 */
#include "common/KORSceneMakers.h"

#include "engine/core/Stage.h"
#include "engine/platform/Log.h"

namespace {

struct Makers {
    std::function<engine::Scene*()> battle;
    std::function<engine::Scene*()> hub;
    std::function<engine::Scene*()> social[2];
    KORGiftMakers gifts;
    KORBattleOverlayMakers overlays;
    std::function<void()> battleTeardown;
};

// Built on the first call, so a setter that runs during static initialisation still finds it
// ready.
Makers& makers() {
    static Makers registered;
    return registered;
}

// Gives the slot itself, so the setter can assign through it. Everything but Friends lands in slot
// 1; a third enumerator would share it with Messages.
std::function<engine::Scene*()>& socialMaker(SocialScene scene) {
    return makers().social[scene == SocialScene::Friends ? 0 : 1];
}

// Works for makers that return a pointer, since the empty case gives nullptr. The teardown hook
// returns void, so tearDownBattle tests its slot itself.
template <typename Maker, typename... Args>
auto make(const Maker& maker, Args&&... args) -> decltype(maker(std::forward<Args>(args)...)) {
    return maker ? maker(std::forward<Args>(args)...) : nullptr;
}

}  // namespace

void setBattleSceneMaker(std::function<engine::Scene*()> maker) { makers().battle = std::move(maker); }
engine::Scene* createBattleScene() { return make(makers().battle); }

bool startBattleScene() {
    // Built before the stage is touched, so a failed build leaves the running scene in place.
    engine::Scene* battle = createBattleScene();
    if (!battle) {
        engine::log::write("KORGameFlow: the battle could not be built");
        return false;
    }
    engine::Stage::instance().replaceScene(battle);
    return true;
}

void setHubSceneMaker(std::function<engine::Scene*()> maker) { makers().hub = std::move(maker); }
engine::Scene* createHubScene() { return make(makers().hub); }

void setSocialSceneMaker(SocialScene scene, std::function<engine::Scene*()> maker) {
    socialMaker(scene) = std::move(maker);
}

bool openSocialScene(SocialScene scene) {
    engine::Scene* next = make(socialMaker(scene));
    if (!next) {
        engine::log::write("KORGameFlow: no %s scene", scene == SocialScene::Friends ? "friends" : "messages");
        return false;
    }
    engine::Stage::instance().replaceScene(next);
    return true;
}

// Replaces the whole set: a member left empty here drops the maker registered before.
void setGiftMakers(KORGiftMakers gifts) { makers().gifts = std::move(gifts); }
ZDFgLayer* exitGiftOverlay() { return make(makers().gifts.exitGift); }
ZDFgLayer* manualGiftOverlay() { return make(makers().gifts.manualGift); }
ZDFgLayer* goldGiftOverlay() { return make(makers().gifts.goldGift); }
ZDFgLayer* modeGiftOverlay(int mode) { return make(makers().gifts.modeGift, mode); }
ZDFgLayer* chapterGiftOverlay() { return make(makers().gifts.chapterGift); }
ZDFgLayer* freeGiftOverlay(int chapter) { return make(makers().gifts.freeGift, chapter); }
ZDFgLayer* bulletGiftOverlay() { return make(makers().gifts.bulletGift); }
ZDFgLayer* toolGiftOverlay(bool bomb) { return make(makers().gifts.toolGift, bomb); }
ZDFgLayer* upgradeGiftOverlay() { return make(makers().gifts.upgradeGift); }

void setBattleOverlayMakers(KORBattleOverlayMakers overlays) { makers().overlays = std::move(overlays); }
ZDFgLayer* helpOverlay() { return make(makers().overlays.help); }
ZDFgLayer* pauseOverlay(const std::string& panel) { return make(makers().overlays.pause, panel); }
ZDFgLayer* rebornOverlay() { return make(makers().overlays.reborn); }

void setBattleTeardown(std::function<void()> teardown) { makers().battleTeardown = std::move(teardown); }
void tearDownBattle() {
    if (makers().battleTeardown) makers().battleTeardown();
}
