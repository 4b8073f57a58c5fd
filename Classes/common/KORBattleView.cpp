/*
 * Looks up the running scene afresh on each call and cross-casts it to the view.
 */
#include "common/KORBattleView.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

KORBattleView* KORBattleView::running() {
    return dynamic_cast<KORBattleView*>(engine::Stage::instance().getRunningScene());
}
