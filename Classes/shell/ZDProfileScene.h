#pragma once
// The scene the loading hands over to until the title scene is in the game: the profile's
// floor, gold and stamina over the lift's backdrop. A tap on it starts the game's play handler.
#include <functional>

#include "engine/core/Scene.h"

namespace engine {
class SingleTouchListener;
class TextLabel;
class Touch;
}  // namespace engine

class ZDProfileScene : public engine::Scene {
public:
    // The built-in player finds the scene by this name.
    static constexpr const char* kSceneName = "profile";

    static ZDProfileScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // What a tap does (the game starts a battle on the profile's floor); empty: nothing.
    using PlayHandler = std::function<void()>;
    static void setPlayHandler(PlayHandler handler);

    engine::TextLabel* getFloorLabel() const { return m_pFloorLabel; }
    engine::TextLabel* getGoldLabel() const { return m_pGoldLabel; }
    engine::TextLabel* getStaminaLabel() const { return m_pStaminaLabel; }

    ZDProfileScene() = default;

protected:
    ~ZDProfileScene() override;

private:
    void updateAllValue();
    void dropListener();

    engine::SingleTouchListener* m_pListener = nullptr;  // retained while on screen

    engine::TextLabel* m_pFloorLabel = nullptr;
    engine::TextLabel* m_pGoldLabel = nullptr;
    engine::TextLabel* m_pStaminaLabel = nullptr;
};
