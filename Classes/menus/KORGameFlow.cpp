/*
 * Connects the shell, menus, battle and social scenes through stored functions and a few
 * forwarding calls. installGameFlow registers the scene makers and the background hooks; until it
 * has run, openSocialScene finds no maker unless one was set separately. Scene changes replace the
 * running scene only once the new one exists.
 */
#include "menus/KORGameFlow.h"

#include "battle/KORSceneGame.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "menus/KORGiftManager.h"
#include "menus/KORSceneBase.h"
#include "menus/KORSceneMain.h"
#include "menus/KORTimerTTF.h"
#include "shell/AppDelegate.h"
#include "shell/ZDLoadingScene.h"
#include "social/KORSceneFriend.h"
#include "social/KORSceneMessage.h"

namespace {

// The static array lives inside the function, so it is ready at the first call from anywhere. The
// returned reference lets the setter write to the slot itself.
std::function<engine::Scene*()>& socialMaker(SocialScene scene) {
    static std::function<engine::Scene*()> makers[2];
    return makers[scene == SocialScene::Friends ? 0 : 1];
}

}  // namespace

void installGameFlow() {
    setSocialSceneMaker(SocialScene::Friends, [] { return static_cast<engine::Scene*>(KORSceneFriend::create()); });
    setSocialSceneMaker(SocialScene::Messages, [] { return static_cast<engine::Scene*>(KORSceneMessage::create()); });
    ZDLoadingScene::setNextSceneMaker([] { return static_cast<engine::Scene*>(KORSceneMain::create(true)); });
    // The countdown does not stop while the game is closed: leaving stores it like a scene that
    // leaves, returning settles the time away like a scene that enters.
    AppDelegate::setBackgroundHooks(
        [] { KORTimerTTF::forEachOnScreen([](KORTimerTTF* timer) { timer->enterBackground(); }); },
        [] {
            // The timers settle the elapsed time first, so the refresh that follows can show its
            // result.
            KORTimerTTF::forEachOnScreen([](KORTimerTTF* timer) { timer->enterForeground(); });
            if (auto* scene = dynamic_cast<KORSceneBase*>(engine::Stage::instance().getRunningScene()))
                scene->updateAllValue();
        });
}

void startBattleScene() {
    // When creation fails, the running scene stays and only a log line is written.
    if (KORSceneGame* battle = KORSceneGame::create()) engine::Stage::instance().replaceScene(battle);
    else engine::log::write("KORGameFlow: the battle could not be built");
}

engine::Node* exitGiftOverlay() { return KORGiftManager::getExitGift(); }
engine::Node* manualGiftOverlay() { return KORGiftManager::getManualLayer(); }
engine::Node* goldGiftOverlay() { return KORGiftManager::getGoldLayer(); }
engine::Node* modeGiftOverlay(int mode) {
    // The check comes first, so no pack is built unless it holds an item of this kind. It also
    // rules out the free first-game pack.
    return KORGiftManager::getIsContainCurItem(mode) ? KORGiftManager::getGiftByCurChapter() : nullptr;
}

void setSocialSceneMaker(SocialScene scene, std::function<engine::Scene*()> maker) {
    socialMaker(scene) = std::move(maker);
}

bool openSocialScene(SocialScene scene) {
    const auto& maker = socialMaker(scene);
    // Calling an empty std::function would throw, so an unset maker is treated like one that
    // returned null.
    engine::Scene* next = maker ? maker() : nullptr;
    if (!next) {
        engine::log::write("KORGameFlow: no %s scene", scene == SocialScene::Friends ? "friends" : "messages");
        return false;
    }
    engine::Stage::instance().replaceScene(next);
    return true;
}
