/*
 * Shows a progress bar while the game starts up, then changes to the next scene. Creating the
 * scene seeds the random numbers and builds the bar; loading() must then be called separately to
 * start the real work. The bar moves on timed actions, not on bytes loaded: a first stretch to 35
 * percent, and a last one that starts when the background texture is answered. The end of that
 * last stretch triggers the scene change. The next-scene maker and the seed are kept outside the
 * scene, so they can be set before one exists.
 */
#include "shell/ZDLoadingScene.h"

#include <stdlib.h>

#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/render/FadeTransition.h"
#include "engine/core/Layer.h"
#include "engine/core/ProgressAction.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureStore.h"
#include "engine/render/ProgressMeter.h"
#include "net/KORNetwork.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDDesign.h"
#include "shell/ZDDictionary.h"

namespace {

constexpr const char* kEffectTexture = "effect/donghuateiao2-xin.png";
// Each pair is a texture and its frame list. loading() relies on this order when it matches lists
// to loaded textures.
constexpr const char* kAtlases[][2] = {{"pic0.png", "pic0.plist"}, {"pic3.png", "pic3.plist"}};
constexpr const char* kBackgroundAtlas = "pic2.png";
constexpr const char* kBackgroundFrames = "pic2.plist";

// A function-local static is built on first use, so the maker can be installed at any point of
// start-up. It is empty until then.
ZDLoadingScene::SceneMaker& nextSceneMaker() {
    static ZDLoadingScene::SceneMaker maker;
    return maker;
}

std::optional<long>& launchSeed() {
    static std::optional<long> seed;
    return seed;
}

}  // namespace

ZDLoadingScene* ZDLoadingScene::create() { return engine::makeAutoreleased<ZDLoadingScene>(); }

void ZDLoadingScene::setNextSceneMaker(SceneMaker maker) { nextSceneMaker() = std::move(maker); }

// Read once, in initAction(), so a seed set after create() affects only a scene created later.
void ZDLoadingScene::setLaunchSeed(std::optional<long> seed) { launchSeed() = seed; }

bool ZDLoadingScene::init() {
    if (!engine::Scene::init()) return false;
    return initAction();
}

bool ZDLoadingScene::initAction() {
    m_pBarLayer = engine::Layer::create();
    addChild(m_pBarLayer, kBarLayerTag, kBarLayerTag);
    // The one seed of every random draw of the game.
    srand48(launchSeed().value_or(static_cast<long>(engine::WallClock::now())));

    // A missing picture leaves an empty frame, so the timeline still runs.
    engine::Sprite* frame = engine::Sprite::create(kBarFrame);
    if (!frame) frame = engine::Sprite::create();
    frame->setScale(1.0f);
    frame->setPosition(zd_design::point(400, 160));
    m_pBarLayer->addChild(frame);

    engine::Sprite* fill = engine::Sprite::create(kBarFill);
    if (!fill) fill = engine::Sprite::create();
    m_pLoadingBar = engine::ProgressMeter::create(fill);
    // Failing here makes init() fail, so past this point the bar pointer is used without a check.
    if (!m_pLoadingBar) return false;
    m_pLoadingBar->setScale(1.0f);
    m_pLoadingBar->setType(engine::ProgressType::Bar);
    // Only the width follows the percentage, growing from the left edge.
    m_pLoadingBar->setMidpoint({0, 0});
    m_pLoadingBar->setBarChangeRate({1, 0});
    const engine::Size frameSize = frame->getContentSize();
    // The bar is a child of the frame, so half the frame's size is its centre in the frame's own
    // coordinates.
    m_pLoadingBar->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    frame->addChild(m_pLoadingBar);
    m_pLoadingBar->setPercentage(0);
    m_pLoadingBar->runAction(engine::ProgressAction::to(kFirstSeconds, kFirstPercent));
    return true;
}

void ZDLoadingScene::loading() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // The profile is set up before a message is drawn from its friend list.
    profile->initConfig();
    profile->randMsgFromFriendList();
    ZDDictionary::getInstance();
    ZDAudio::init();
    KORNetwork::init();

    // The scene stays alive until its atlas arrives, or until the load is dropped unanswered. The
    // background atlas decodes on the store's worker while the pictures needed now decode side by
    // side; its frames still arrive in a later frame, after those below.
    engine::TextureStore& textures = engine::TextureStore::shared();
    retain();
    // The deleter gives back the reference taken by retain() instead of deleting the scene.
    // However often the callback is copied, the release happens once, when the last copy goes,
    // whether it was called or not.
    std::shared_ptr<ZDLoadingScene> self(this, [](ZDLoadingScene* scene) { scene->release(); });
    textures.addImageAsync(kBackgroundAtlas, [self](engine::Texture* texture) { self->loadingCallBack(texture); });

    // The effect texture has no frame list and takes slot 0, hence the i + 1 below: i = 0 pairs
    // pic0.plist with loaded[1], i = 1 pairs pic3.plist with loaded[2]. A null texture only skips
    // its own frames.
    const std::vector<engine::Texture*> loaded = textures.addImages({kEffectTexture, kAtlases[0][0], kAtlases[1][0]});
    for (size_t i = 0; i < std::size(kAtlases); ++i)
        if (loaded[i + 1]) engine::FrameCatalog::shared().addFramesFromList(kAtlases[i][1], loaded[i + 1]);
}

// A null texture is logged but does not stop the start-up; otherwise the player would stay on the
// bar for good.
void ZDLoadingScene::loadingCallBack(engine::Texture* texture) {
    if (texture) engine::FrameCatalog::shared().addFramesFromList(kBackgroundFrames, texture);
    else engine::log::write("ZDLoadingScene: no \"%s\"; its frames stay absent", kBackgroundAtlas);
    // The first stretch of the bar may still be running; both go on together.
    m_pLoadingBar->runAction(engine::Sequence::create({
        engine::ProgressAction::to(kLastSeconds, kLastPercent),
        engine::CallFunc::create([this] { replaceScene(); }),
    }));
}

void ZDLoadingScene::replaceScene() {
    ZDAudio::playBgmMain();
    // The first call tests whether a maker is installed, the second pair of brackets runs it. With
    // no maker, or a null scene from it, the loading scene stays up with the music already
    // started.
    engine::Scene* next = nextSceneMaker() ? nextSceneMaker()() : nullptr;
    if (!next) {
        engine::log::write("ZDLoadingScene: no scene to follow the loading");
        return;
    }
    engine::Stage::instance().replaceScene(engine::FadeTransition::create(kFadeSeconds, next, {255, 255, 255}));
}
