#include "shell/AppDelegate.h"

#include "shell/ZDAudio.h"
#include "shell/ZDLoadingScene.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Stage& stage = engine::Stage::instance();
    stage.setAnimationInterval(kFrameInterval);
    stage.setDesignResolution(kDesignSize, policyFor(stage.getWindowSize()));
    ZDLoadingScene* loading = ZDLoadingScene::create();
    if (!loading) return false;
    stage.runWithScene(loading);
    loading->loading();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Stage::instance().stopAnimation();
    ZDAudio::pauseBgm();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Stage::instance().startAnimation();
    ZDAudio::resumeBgm();
}

engine::ResolutionPolicy AppDelegate::policyFor(engine::Size window) {
    // Compared as products: exactly 5:3 stays with the fixed width.
    const bool wider = window.width * kDesignSize.height > window.height * kDesignSize.width;
    return wider ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth;
}

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<AppDelegate>(); }
