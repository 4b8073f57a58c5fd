/*
 * Leads out of the social scenes, to a new equipment scene or the shop's diamond tab; the button
 * sound comes first, so it plays even when building the scene fails.
 */
#include "social/KORSocialFlow.h"

#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "menus/KORSceneBase.h"
#include "menus/KORSceneEquip.h"
#include "shell/ZDAudio.h"

void KORSocialFlow::backToEquip() {
    ZDAudio::playEffectButtonCommon();
    KORSceneEquip* equip = KORSceneEquip::create();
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
