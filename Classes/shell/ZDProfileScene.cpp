/*
 * Shows floor, gold and stamina from the profile over a dimmed backdrop, and hands a tap to the
 * installed play handler. init() builds the picture from back to front; the numbers are read again
 * on every onEnter(), so a return to this scene shows current values. The touch listener exists
 * only while the scene is on screen. The handler is shared by all scenes of this type and is
 * looked up at the moment of the tap, so it can be set before or after the scene is made.
 */
#include "shell/ZDProfileScene.h"

#include <algorithm>
#include <string>

#include "engine/core/InputListeners.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDBgLayer.h"
#include "shell/ZDDesign.h"

namespace {

// Design sizes of the labels are divided by 1.1 like every text of the game.
constexpr float kFontSize = 24 / 1.1f;
constexpr const char* kBackdropFrame = "beijing1-youxichangjing.png";

ZDProfileScene::PlayHandler& playHandler() {
    static ZDProfileScene::PlayHandler handler;
    return handler;
}

// Labels start empty and get their text from updateAllValue(). Draw order 2 puts them above the
// backdrop and the plate; null means the label could not be made.
engine::TextLabel* addLabel(engine::Node* parent, float designY) {
    engine::TextLabel* label = engine::TextLabel::create("", "", kFontSize);
    if (!label) return nullptr;
    label->setPosition(zd_design::point(400, designY));
    parent->addChild(label, 2);
    return label;
}

}  // namespace

ZDProfileScene* ZDProfileScene::create() { return engine::makeAutoreleased<ZDProfileScene>(); }

bool ZDProfileScene::init() {
    if (!engine::Scene::init()) return false;
    setName(kSceneName);
    if (ZDBgLayer* background = ZDBgLayer::create("", {20, 24, 32, 255})) addChild(background, 0, 1);
    // The lift's backdrop, dimmed, so the numbers read as the game's own screen.
    if (engine::Sprite* backdrop = engine::Sprite::createWithSpriteFrameName(kBackdropFrame)) {
        // Covers the whole visible area, whichever way it is wider than the design frame.
        const engine::Size visible = engine::Stage::instance().getVisibleSize();
        const engine::Size picture = backdrop->getContentSize();
        // The larger ratio wins, so no side is left uncovered and the excess is cut off. A 400 x
        // 320 picture on an 800 x 480 area gives max(2, 1.5) = 2 and is drawn at 800 x 640.
        backdrop->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
        backdrop->setPosition(zd_design::point(400, 240));
        backdrop->setColor({110, 110, 120});
        addChild(backdrop, 1);
    }
    // Shares draw order 1 with the backdrop, so it has to be added after it to lie on top. Placed
    // by its lower-left corner, it centres on the middle label: 250 + 150 = 400 and 140 + 100 =
    // 240.
    if (engine::ColorLayer* plate = engine::ColorLayer::create({0, 0, 0, 150}, 300, 200)) {
        plate->setPosition(zd_design::point(250, 140));
        addChild(plate, 1);
    }
    m_pFloorLabel = addLabel(this, 300);
    m_pGoldLabel = addLabel(this, 240);
    m_pStaminaLabel = addLabel(this, 180);
    updateAllValue();
    return true;
}

ZDProfileScene::~ZDProfileScene() { dropListener(); }

void ZDProfileScene::setPlayHandler(PlayHandler handler) { playHandler() = std::move(handler); }

void ZDProfileScene::onEnter() {
    engine::Scene::onEnter();
    updateAllValue();
    // One listener at a time; a second would run the play handler twice for one tap.
    if (m_pListener) return;
    m_pListener = engine::SingleTouchListener::create();
    m_pListener->retain();
    m_pListener->setSwallowTouches(true);
    // Claiming the touch is what brings its end to this listener. The position is not looked at,
    // so a tap anywhere counts.
    m_pListener->onTouchBegan = [](engine::Touch*) { return true; };
    m_pListener->onTouchEnded = [](engine::Touch*) {
        if (playHandler()) playHandler()();
    };
    engine::Stage::instance().getInputRouter().addListener(m_pListener, this);
}

void ZDProfileScene::onExit() {
    dropListener();
    engine::Scene::onExit();
}

// Called from both onExit() and the destructor; the null pointer makes the second call harmless.
// The router lets go of the listener before this scene's own reference is released.
void ZDProfileScene::dropListener() {
    if (!m_pListener) return;
    engine::Stage::instance().getInputRouter().removeListener(m_pListener);
    m_pListener->release();
    m_pListener = nullptr;
}

void ZDProfileScene::updateAllValue() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // The floor is kept from 0 and shown from 1.
    if (m_pFloorLabel) m_pFloorLabel->setString("Floor " + std::to_string(profile->getCurChapterLvl() + 1));
    // A label that could not be made is skipped, and the others still update.
    if (m_pGoldLabel) m_pGoldLabel->setString("Gold " + std::to_string(profile->getGoldCount()));
    if (m_pStaminaLabel) m_pStaminaLabel->setString("Stamina " + std::to_string(profile->getManualCount()));
}
