#pragma once
// The title scene: the lift cabin from inside with its doors open, a blinking start button and
// the main music. A tap anywhere closes the doors and leads on: into the first floor on the very
// first start, into the equipment scene afterwards. The back key offers the exit (once a day
// with the exit gift first).
#include <cstdint>

#include "common/KORLayout.h"
#include "engine/core/Scene.h"

namespace engine {
class KeyListener;
class Layer;
class Menu;
class MenuItem;
class Sprite;
enum class Key;
}  // namespace engine

class ZDBgLayer;

class KORSceneMain : public engine::Scene {
public:
    static constexpr const char* kSceneName = "main";
    static constexpr int kStartTag = 11;
    static constexpr int kTapAreaTag = 12;
    static constexpr float kDoorSeconds = 1.0f;
    static constexpr float kWaitSeconds = 2.0f;
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr engine::Rgb kBarColor{77, 97, 111};

    // `fromLoading` is true when the loading scene opens it; nothing depends on it.
    static KORSceneMain* create(bool fromLoading);
    bool init(bool fromLoading);

    void initBgLayer();
    void initActionLayer();
    void initMenuLayer();
    void initFgLayer();

    void onEnter() override;
    void onExit() override;

    void startCallback(engine::MenuItem* sender);
    void playEffectDoorClose();
    void replaceScene();
    void onBackKey(engine::Key key);

    bool isStarted() const { return m_bIsStarted != 0; }
    engine::Sprite* getDoor1() const { return m_pDoor1; }
    engine::Sprite* getDoor2() const { return m_pDoor2; }
    engine::Sprite* getDoorLight() const { return m_pDoorLight; }
    engine::MenuItem* getStartItem() const { return m_pStartItem; }
    engine::Layer* getActionLayer() const { return m_pActionLayer; }
    engine::Layer* getFgLayer() const { return m_pFgLayer; }

    KORSceneMain() = default;

private:
    uint8_t m_bIsStarted = 0;
    uint8_t m_bIsExitGiftShown = 0;
    bool m_bFromLoading = false;
    ZDBgLayer* m_pBgLayer = nullptr;
    engine::Layer* m_pActionLayer = nullptr;
    engine::Layer* m_pMenuLayer = nullptr;
    engine::Layer* m_pFgLayer = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pStartItem = nullptr;
    engine::Sprite* m_pDoor1 = nullptr;
    engine::Sprite* m_pDoor2 = nullptr;
    engine::Sprite* m_pDoorLight = nullptr;
    engine::KeyListener* m_pKeyListener = nullptr;  // retained while on screen
};
