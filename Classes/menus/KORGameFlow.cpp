#include "menus/KORGameFlow.h"

#include "engine/core/Stage.h"
#include "menus/KORSceneBase.h"
#include "menus/KORTimerTTF.h"
#include "shell/AppDelegate.h"

void installGameFlow() {
    // The countdown does not stop while the game is closed: leaving stores it like a scene that
    // leaves, returning settles the time away like a scene that enters.
    AppDelegate::setBackgroundHooks(
        [] { KORTimerTTF::forEachOnScreen([](KORTimerTTF* timer) { timer->enterBackground(); }); },
        [] {
            KORTimerTTF::forEachOnScreen([](KORTimerTTF* timer) { timer->enterForeground(); });
            if (auto* scene = dynamic_cast<KORSceneBase*>(engine::Stage::instance().getRunningScene()))
                scene->updateAllValue();
        });
}
