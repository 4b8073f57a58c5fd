#include "shell/ZDProfileScene.h"

#include <string>

#include "engine/render/TextLabel.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDBgLayer.h"
#include "shell/ZDDesign.h"

namespace {

// Design sizes of the labels are divided by 1.1 like every text of the game.
constexpr float kFontSize = 24 / 1.1f;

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
    if (ZDBgLayer* background = ZDBgLayer::create("", {20, 24, 32, 255})) addChild(background, 1, 1);
    m_pFloorLabel = addLabel(this, 300);
    m_pGoldLabel = addLabel(this, 240);
    m_pStaminaLabel = addLabel(this, 180);
    updateAllValue();
    return true;
}

void ZDProfileScene::onEnter() {
    engine::Scene::onEnter();
    updateAllValue();
}

void ZDProfileScene::updateAllValue() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // The floor is kept from 0 and shown from 1.
    if (m_pFloorLabel) m_pFloorLabel->setString("Floor " + std::to_string(profile->getCurChapterLvl() + 1));
    if (m_pGoldLabel) m_pGoldLabel->setString("Gold " + std::to_string(profile->getGoldCount()));
    if (m_pStaminaLabel) m_pStaminaLabel->setString("Stamina " + std::to_string(profile->getManualCount()));
}
