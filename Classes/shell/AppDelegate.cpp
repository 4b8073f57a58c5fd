#include "shell/AppDelegate.h"

#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDLoadingScene.h"

namespace {

std::function<void()>& leavingHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& returningHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void AppDelegate::setBackgroundHooks(std::function<void()> leaving, std::function<void()> returning) {
    leavingHook() = std::move(leaving);
    returningHook() = std::move(returning);
}

AppDelegate::~AppDelegate() { ZDEncrypt::flushIfOpen(); }

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Stage& stage = engine::Stage::instance();
    stage.setAnimationInterval(kFrameInterval);
    stage.setDesignResolution(kDesignSize, policyFor(stage.getWindowSize()));
    ZDLoadingScene* loading = ZDLoadingScene::create();
    if (!loading) return false;
    stage.runWithScene(loading);
    // Its own small pictures are in: the player sees it before the atlases and sounds load.
    stage.presentNow();
    loading->loading();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (leavingHook()) leavingHook()();
    engine::Stage::instance().stopAnimation();
    ZDAudio::pauseBgm();
    // A game in the background may be killed without a word.
    ZDEncrypt::flushIfOpen();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Stage::instance().startAnimation();
    ZDAudio::resumeBgm();
    if (returningHook()) returningHook()();
}

engine::ResolutionPolicy AppDelegate::policyFor(engine::Size window) {
    // Compared as products: exactly 5:3 stays with the fixed width.
    const bool wider = window.width * kDesignSize.height > window.height * kDesignSize.width;
    // 1280 x 720 gives 1280 * 480 = 614400 against 720 * 800 = 576000, so the height is fixed;
    // 1024 x 768 gives 491520 against 614400, so the width is.
    return wider ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth;
}

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<AppDelegate>(); }
