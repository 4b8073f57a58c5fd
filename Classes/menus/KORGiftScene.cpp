/*
 * Lets the gift overlays act on the scene beneath them. The running scene or battle is looked up
 * afresh on each call, so nothing is held between calls, and a call that finds no fitting scene
 * does nothing.
 */
#include "menus/KORGiftScene.h"

#include "common/KORBattleView.h"
#include "common/KORLayout.h"
#include "common/KORSceneBase.h"
#include "common/KORSceneMakers.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "menus/KORGiftManager.h"
#include "menus/KORSceneUpdate.h"
#include "overlays/KORFgExit.h"

namespace {

engine::Scene* running() { return engine::Stage::instance().getRunningScene(); }
KORBattleView* battle() { return KORBattleView::running(); }

}  // namespace

bool KORGiftScene::canOpenFreePack() {
    engine::Scene* scene = running();
    if (!scene || scene->getChildByTag(kor_layout::kOverlayTag) || scene->getChildByTag(kor_layout::kPauseTag))
        return false;
    KORBattleView* game = battle();
    return !game || !game->isDecided();
}

void KORGiftScene::resumeBattle() {
    if (KORBattleView* game = battle()) game->resumeAllSchedule();
}

void KORGiftScene::refreshBattleToolsAndGold() {
    if (KORBattleView* game = battle()) game->updateToolAndGold();
}

void KORGiftScene::refillBattleClip() {
    if (KORBattleView* game = battle()) game->fullBullet();
}

void KORGiftScene::continueBattlePass() {
    if (KORBattleView* game = battle()) game->gamePassFls();
}

void KORGiftScene::restartWithNewEquipment() {
    engine::Scene* next = nullptr;
    // The battle is tried first; otherwise only the upgrade scene is rebuilt, with its mode
    // carried over.
    if (battle()) next = createBattleScene();
    else if (auto* update = dynamic_cast<KORSceneUpdate*>(running())) next = KORSceneUpdate::create(update->getMode());
    else return;
    // The new scene is built before the old one is replaced, so a failure here leaves the running
    // scene untouched.
    if (!next) {
        engine::log::write("gift: the next scene could not be built; staying");
        return;
    }
    engine::Stage::instance().replaceScene(next);
}

void KORGiftScene::refreshMenuTopBar() {
    if (auto* menu = dynamic_cast<KORSceneBase*>(running())) menu->updateAllValue();
}

void KORGiftScene::openExitConfirm() {
    engine::Scene* scene = running();
    KORFgExit* exit = scene ? KORFgExit::create() : nullptr;
    // The constant serves as both z-order and tag; through the tag, canOpenFreePack refuses a pack
    // while this overlay is open.
    if (exit) scene->addChild(exit, kor_layout::kOverlayTag, kor_layout::kOverlayTag);
}
