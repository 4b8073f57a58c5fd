/*
 * Stacks the title screen from four layers (backdrop, cabin with doors, menu, margin bars) and
 * runs the way out of it. A tap on either menu item reaches startCallback, which closes the doors
 * and chains the door effects and replaceScene to the left door's action sequence. The door
 * sprites made by initActionLayer must therefore exist before a tap can arrive. The back key takes
 * a separate path, through a listener that is registered in onEnter and dropped in onExit.
 */
#include "menus/KORSceneMain.h"

#include "common/KORLayout.h"
#include "common/KORSceneMakers.h"
#include "engine/core/Actions.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/SlideInFromBottomTransition.h"
#include "engine/core/Stage.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Flipbook.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageMenuItem.h"
#include "menus/KORSceneEquip.h"
#include "overlays/KORFgExit.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDBgLayer.h"
#include "shell/ZDDesign.h"
#include "shell/ZDFlashManager.h"

namespace {

constexpr const char* kFirePlist = "effect/fire2.plist";

// A missing node counts as 0 x 0, so the layout sums still work.
engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

// An unknown frame name yields an empty sprite, so callers place and animate the result without a
// null check.
engine::Sprite* spriteOf(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

KORSceneMain* KORSceneMain::create(bool fromLoading) { return engine::makeAutoreleased<KORSceneMain>(fromLoading); }

bool KORSceneMain::init(bool fromLoading) {
    if (!engine::Scene::init()) return false;
    m_bFromLoading = fromLoading;
    setName(kSceneName);
    initBgLayer();
    initActionLayer();
    initMenuLayer();
    initFgLayer();
    return true;
}

void KORSceneMain::initBgLayer() {
    m_pBgLayer = ZDBgLayer::create("diban0-tongyong.png", {32, 34, 41, 255});
    if (m_pBgLayer) addChild(m_pBgLayer, 1, 1);
}

void KORSceneMain::initActionLayer() {
    m_pActionLayer = engine::Layer::create();
    addChild(m_pActionLayer, 2, 2);

    engine::Sprite* interior = spriteOf("4-neubu.png");
    const engine::Size inside = sizeOf(interior);
    interior->setPosition(zd_design::point(inside.width / 2, 480 - inside.height / 2));
    m_pActionLayer->addChild(interior);

    m_pDoor2 = spriteOf("3-men02.png");
    const float door = sizeOf(m_pDoor2).width;
    // Parked 0.85 door widths right of its closed place, which is flush with the cabin's right
    // edge. With a cabin 800 wide and a door of 200 the centre is 700 + 170 = 870, and
    // startCallback moves it back by 170.
    m_pDoor2->setPosition(inside.width - 0.5f * door + 0.85f * door, sizeOf(m_pDoor2).height / 2);
    interior->addChild(m_pDoor2);

    m_pDoor1 = spriteOf("3-men01.png");
    // Set off from the other door so that the edges of two equally wide doors meet once each has
    // moved 0.85 widths. With the same numbers the centre is 770 - 100 - 340 = 330 and closes at
    // 500, one door width from the other's 700.
    m_pDoor1->setPosition(m_pDoor2->getBoundingBox().minX() - 0.5f * door - 1.7f * door, sizeOf(m_pDoor1).height / 2);
    interior->addChild(m_pDoor1);

    m_pDoorLight = spriteOf("door-light.png");
    // Waits left of the cabin until playEffectDoorClose sweeps it across.
    m_pDoorLight->setPosition(-sizeOf(m_pDoorLight).width, 200);
    interior->addChild(m_pDoorLight);

    engine::Sprite* wall = spriteOf("2-qiang.png");
    wall->setPosition(zd_design::point(400, 240));
    m_pActionLayer->addChild(wall);
}

void KORSceneMain::initMenuLayer() {
    m_pMenuLayer = engine::Layer::create();
    m_pMenuLayer->setPosition(0, 0);
    addChild(m_pMenuLayer, 4, 4);
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(0, 0);
    m_pMenuLayer->addChild(m_pMenu, kor_layout::kMenuZOrder);
    auto start = [this](engine::MenuItem* sender) { startCallback(sender); };

    auto* button = engine::ImageMenuItem::create("", "", "", start);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("1-huxideng.png"))
        button->setNormalImage(picture);
    // Read after the picture is set, since the places of both the button and the finger come from
    // it.
    const engine::Size size = sizeOf(button);
    button->setPosition(zd_design::point(690 + size.width / 2, 480 - 197 - size.height / 2));
    button->setTag(kStartTag);
    button->setName("start");
    button->runAction(engine::Forever::create(
        engine::Sequence::create({engine::Fade::out(0.3f), engine::Fade::in(0.3f)})));
    m_pMenu->addChild(button);
    m_pStartItem = button;

    if (engine::Sprite* finger = engine::Sprite::createWithSpriteFrameName("tubiao2-1-libaojiemian.png")) {
        finger->setPosition(size.width, size.height / 2);
        button->addChild(finger);
        if (engine::Flipbook* flash =
                ZDFlashManager::getInstance()->requestAction(ZDFlashManager::kFlashFinger, 0, true))
            finger->runAction(engine::Forever::create(flash));
    }

    // A tap anywhere starts, too.
    auto* area = engine::ImageMenuItem::create("", "", "", start);
    // Twice the 800 x 480 design area, so taps in the margins count as well. It lies below the
    // start button, and as both run the same callback it does not matter which of them takes the
    // touch.
    area->setContentSize({1600, 960});
    area->setPosition(400, 240);
    area->setTag(kTapAreaTag);
    m_pMenu->addChild(area, -1);
}

void KORSceneMain::initFgLayer() {
    m_pFgLayer = engine::Layer::create();
    addChild(m_pFgLayer, 5, 5);
    const engine::Size window = engine::Stage::instance().getVisibleSize();
    const engine::Vec2 origin = zd_design::point(window, 0, 0);
    const engine::Rgba color{kBarColor.r, kBarColor.g, kBarColor.b, 255};
    engine::ColorLayer* first = nullptr;
    engine::ColorLayer* second = nullptr;
    // Compares the aspect ratios by cross-multiplying. A window of 960 x 480 gives 384000 <
    // 460800, so it is wider than the design and the bars go left and right; with an origin.x of
    // 80 the second starts at 880. Otherwise they go below and above, with no height when the
    // ratio fits exactly.
    if (window.height * 800 < window.width * 480) {
        first = engine::ColorLayer::create(color, origin.x, window.height);
        second = engine::ColorLayer::create(color, origin.x, window.height);
        first->setPosition(0, 0);
        second->setPosition(origin.x + 800, 0);
    } else {
        first = engine::ColorLayer::create(color, window.width, origin.y);
        second = engine::ColorLayer::create(color, window.width, origin.y);
        first->setPosition(0, 0);
        second->setPosition(0, origin.y + 480);
    }
    m_pFgLayer->addChild(first);
    m_pFgLayer->addChild(second);
}

void KORSceneMain::onEnter() {
    engine::Scene::onEnter();
    ZDAudio::playBgmMain();
    // Entering again with a listener still registered must not add a second one, or one key press
    // would be handled twice.
    if (m_pKeyListener) return;
    m_pKeyListener = engine::KeyListener::create();
    m_pKeyListener->retain();
    m_pKeyListener->onKeyReleased = [this](engine::Key key) { onBackKey(key); };
    engine::Stage::instance().getInputRouter().addListener(m_pKeyListener, this);
}

void KORSceneMain::onExit() {
    if (m_pKeyListener) {
        // Unregistered before our reference is given up; the null then lets the next onEnter
        // register a fresh listener.
        engine::Stage::instance().getInputRouter().removeListener(m_pKeyListener);
        m_pKeyListener->release();
        m_pKeyListener = nullptr;
    }
    engine::Scene::onExit();
}

void KORSceneMain::startCallback(engine::MenuItem* sender) {
    (void)sender;
    ZDAudio::playEffectButtonCommon();
    // Each tap clicks, but only the first starts the doors; a second run would push them past
    // their closed places.
    if (m_bIsStarted) return;
    m_bIsStarted = 1;
    const float door = sizeOf(m_pDoor1).width;
    // One second of closing, the door effects, two seconds of waiting, then the scene change:
    // replaceScene runs about three seconds after the tap. The other door moves in parallel and
    // carries no callbacks.
    m_pDoor1->runAction(engine::Sequence::create({
        engine::Ease::backIn(engine::Move::by(kDoorSeconds, {0.85f * door, 0})),
        engine::CallFunc::create([this] { playEffectDoorClose(); }),
        engine::Delay::create(kWaitSeconds),
        engine::CallFunc::create([this] { replaceScene(); }),
    }));
    m_pDoor2->runAction(engine::Ease::backIn(engine::Move::by(kDoorSeconds, {-0.85f * door, 0})));
}

void KORSceneMain::playEffectDoorClose() {
    ZDAudio::playEffectDoorClose();
    // The sweep lasts longer than the two-second wait, so it is still running when replaceScene is
    // called.
    m_pDoorLight->runAction(engine::Ease::exponentialInOut(engine::Move::by(3.0f, {960, 0})));
    const struct {
        float seconds, y;
    } bursts[] = {{0.3f, 384}, {0.5f, 240}};
    for (const auto& burst : bursts) {
        engine::ParticleEmitter* fire = engine::ParticleEmitter::create(kFirePlist);
        if (!fire) continue;
        // The bursts have a finite duration and remove themselves, so no pointer to them is kept.
        fire->setAutoRemoveOnFinish(true);
        fire->setDuration(burst.seconds);
        fire->setPosition(zd_design::point(400 - 60, burst.y));
        m_pActionLayer->addChild(fire);
    }
}

void KORSceneMain::replaceScene() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    if (profile->getIsFirstEnterEquip()) {
        // The very first start goes straight into the first floor, free of stamina.
        profile->setIsFirstEnterEquip(false);
        startBattleScene();
        return;
    }
    if (KORSceneEquip* equip = KORSceneEquip::create())
        engine::Stage::instance().replaceScene(engine::SlideInFromBottomTransition::create(kSlideSeconds, equip));
}

void KORSceneMain::onBackKey(engine::Key key) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // While the profile still reports the first time, the back key does nothing at all.
    if (profile->getIsFirstTime()) return;
    if (key != engine::Key::Back) return;
    // Both exit overlays are added under this tag, so a further press cannot stack a second one.
    if (getChildByTag(kor_layout::kOverlayTag)) return;
    if (profile->getIsNewExitDay()) {
        if (m_bIsExitGiftShown) return;
        m_bIsExitGiftShown = 1;
        if (engine::Node* gift = exitGiftOverlay()) {
            addChild(gift, kor_layout::kOverlayZOrder, kor_layout::kOverlayTag);
            return;
        }
        // No exit gift today: the plain question.
    }
    if (KORFgExit* exit = KORFgExit::create()) addChild(exit, kor_layout::kOverlayZOrder, kor_layout::kOverlayTag);
}
