/*
 * Connects the game folders by handing out lambdas that build their scenes, gift packs and
 * overlays. wireGameScenes fills the maker registry, and installGameFlow calls it and then adds
 * the hooks into the loading scene and the application delegate. The lambdas run only when a
 * screen is asked for, so nothing is built at registration. resetGameState clears the shell hooks
 * but not the registry, so the game needs installGameFlow again before it can start from the
 * loading scene.
 */
#include "flow/KORGameFlow.h"

#include "battle/KORBulletManager.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORSceneGame.h"
#include "common/KORSceneBase.h"
#include "common/KORSceneMakers.h"
#include "common/KORTimerTTF.h"
#include "data/KORXMLReader.h"
#include "engine/core/Stage.h"
#include "menus/KORGiftManager.h"
#include "menus/KORSceneEquip.h"
#include "menus/KORSceneMain.h"
#include "net/KORNetwork.h"
#include "overlays/KORFgHelp.h"
#include "overlays/KORFgPause.h"
#include "overlays/KORFgReborn.h"
#include "profile/ZDEncrypt.h"
#include "shell/AppDelegate.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"
#include "shell/UMengStatist.h"
#include "shell/ZDLoadingScene.h"
#include "social/KORSceneFriend.h"
#include "social/KORSceneMessage.h"

namespace {

// The template parameter is the concrete scene class and engine::Scene the base, so a class that
// does not derive from it fails to compile.
template <typename Scene>
engine::Scene* asScene(Scene* scene) {
    return scene;
}

}  // namespace

void wireGameScenes() {
    setBattleSceneMaker([] { return asScene(KORSceneGame::create()); });
    setHubSceneMaker([] { return asScene(KORSceneEquip::create()); });
    setSocialSceneMaker(SocialScene::Friends, [] { return asScene(KORSceneFriend::create()); });
    setSocialSceneMaker(SocialScene::Messages, [] { return asScene(KORSceneMessage::create()); });

    KORGiftMakers gifts;
    gifts.exitGift = [] { return KORGiftManager::getExitGift(); };
    gifts.manualGift = [] { return KORGiftManager::getManualLayer(); };
    gifts.goldGift = [] { return KORGiftManager::getGoldLayer(); };
    // Asks first whether the pack concerns this mode, so no layer is requested for an unrelated
    // upgrade scene. The return type is spelled out because one branch is nullptr. chapterGift
    // uses the same pack without the test.
    gifts.modeGift = [](int mode) -> ZDFgLayer* {
        return KORGiftManager::getIsContainCurItem(mode) ? KORGiftManager::getGiftByCurChapter() : nullptr;
    };
    gifts.chapterGift = [] { return KORGiftManager::getGiftByCurChapter(); };
    gifts.freeGift = [](int chapter) { return KORGiftManager::getFreeGift(chapter); };
    gifts.bulletGift = [] { return KORGiftManager::getBulletLayer(); };
    gifts.toolGift = [](bool bomb) { return KORGiftManager::getToolLayer(bomb); };
    gifts.upgradeGift = [] { return KORGiftManager::getUpdateCurItem(); };
    setGiftMakers(std::move(gifts));

    KORBattleOverlayMakers overlays;
    overlays.help = [] { return KORFgHelp::create(); };
    overlays.pause = [](const std::string& panel) { return KORFgPause::create(panel); };
    overlays.reborn = [] { return KORFgReborn::create(); };
    setBattleOverlayMakers(std::move(overlays));

    // Both managers are singletons that outlive a battle scene, so replacing the scene does not
    // release them; this hook does.
    setBattleTeardown([] {
        KORBulletManager::destoryInstance();
        KOREnemyManager::destoryInstance();
    });
}

void installGameFlow() {
    wireGameScenes();
    ZDLoadingScene::setNextSceneMaker([] { return asScene(KORSceneMain::create(true)); });
    // The countdown does not stop while the game is closed: leaving stores it like a scene that
    // leaves, returning settles the time away like a scene that enters.
    AppDelegate::setBackgroundHooks(
        [] { KORTimerTTF::forEachOnScreen([](KORTimerTTF* timer) { timer->enterBackground(); }); },
        [] {
            // The timers settle first, as that can change the stored stamina; the labels refreshed
            // afterwards then show the new count. The cast gives null when no scene runs or the
            // scene has no top bar, and the refresh is skipped.
            KORTimerTTF::forEachOnScreen([](KORTimerTTF* timer) { timer->enterForeground(); });
            if (auto* scene = dynamic_cast<KORSceneBase*>(engine::Stage::instance().getRunningScene()))
                scene->updateAllValue();
        });
}

void resetGameState() {
    KORNetwork::end();
    KORBulletManager::destoryInstance();
    KOREnemyManager::destoryInstance();
    ZDFlashManager::destoryInstance();
    ZDDictionary::destroyInstance();
    KORXMLReader::destoryInstance();
    ZDEncrypt::destroyInstance();
    // A static member that belongs to no instance, so destroying the singletons does not touch it
    // and it is set back by hand.
    KORGiftManager::m_iLastUpdateId = 0;
    UMengStatist::setHostHandler(nullptr);
    AppDelegate::setBackgroundHooks(nullptr, nullptr);
    ZDLoadingScene::setNextSceneMaker(nullptr);
}
