#pragma once
// The scene the loading hands over to until the title scene is in the game: the profile's
// floor, gold and stamina over the lift's backdrop.
#include "engine/core/Scene.h"

namespace engine {
class TextLabel;
}

class ZDProfileScene : public engine::Scene {
public:
    static ZDProfileScene* create();
    bool init() override;
    void onEnter() override;

    engine::TextLabel* getFloorLabel() const { return m_pFloorLabel; }
    engine::TextLabel* getGoldLabel() const { return m_pGoldLabel; }
    engine::TextLabel* getStaminaLabel() const { return m_pStaminaLabel; }

    ZDProfileScene() = default;

private:
    void updateAllValue();

    engine::TextLabel* m_pFloorLabel = nullptr;
    engine::TextLabel* m_pGoldLabel = nullptr;
    engine::TextLabel* m_pStaminaLabel = nullptr;
};
