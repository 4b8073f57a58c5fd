#pragma once
// The base of every modal overlay: a dimmed full-screen layer that takes every touch, shows a
// centred panel, hands touches to its own menu and closes when the player taps outside the panel.
#include <string>

#include "engine/render/ColorLayer.h"

namespace engine {
class Menu;
class SingleTouchListener;
class Sprite;
class Touch;
}  // namespace engine

class ZDFgLayer : public engine::ColorLayer {
public:
    static constexpr engine::Rgba kDimColor{0, 0, 0, 144};

    // An empty frame name means no panel (such an overlay never closes by tapping).
    static ZDFgLayer* create(const std::string& frameName);
    bool init(const std::string& frameName);

    void onEnter() override;
    void onExit() override;

    // The overlay's menu; the layer feeds it the touches, so the menu stops listening itself.
    void setMenu(engine::Menu* menu);
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::Sprite* getBgSprite() const { return m_pBgSprite; }
    void setCloseOnOutsideTap(bool close) { m_bCloseOnOutside = close; }
    bool isCloseOnOutsideTap() const { return m_bCloseOnOutside; }

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    ZDFgLayer() = default;

protected:
    ~ZDFgLayer() override;

private:
    void dropListener();

    engine::Menu* m_pMenu = nullptr;
    std::string m_sBgName;
    engine::Sprite* m_pBgSprite = nullptr;
    bool m_bCloseOnOutside = true;
    bool m_bMenuHasTouch = false;
    engine::SingleTouchListener* m_pListener = nullptr;  // retained while on screen
};
