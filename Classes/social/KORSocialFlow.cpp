/*
 * Plays the button sound first, then either builds the hub scene and swaps it in only if that
 * succeeded, or opens the shop on its diamond tab.
 */
#include "social/KORSocialFlow.h"

#include "common/KORSceneBase.h"
#include "common/KORSceneMakers.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "shell/ZDAudio.h"

void KORSocialFlow::backToEquip() {
    ZDAudio::playEffectButtonCommon();
    engine::Scene* equip = createHubScene();
    if (!equip) {
        engine::log::write("social: the equipment scene could not be built; staying");
        return;
    }
    engine::Stage::instance().replaceScene(equip);
}

void KORSocialFlow::openShop() {
    ZDAudio::playEffectButtonShop();
    KORSceneBase::openShop(KORSceneBase::kDiamondTab);
}
