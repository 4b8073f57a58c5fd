#pragma once
// The base of the gift overlays. Windowed kinds get the growing window with its items panel,
// title strip and close button; windowless kinds grant their goods one frame after they enter
// the screen and close themselves. Every gift overlay carries tag 999.
#include <string>

#include "engine/core/MenuItem.h"
#include "shell/ZDFgLayer.h"

namespace engine {
class Menu;
class Sprite;
class TextLabel;
}  // namespace engine
class ZDMenuItemImage;

class KORFgGiftBase : public ZDFgLayer {
public:
    static constexpr const char* kWindowFrame = "diban1-libaojiemian.png";
    static constexpr float kTitleFontSize = 19.2f / 1.1f;
    static constexpr float kValueFontSize = 20 / 1.1f;
    static constexpr engine::Rgb kTitleColor{102, 110, 92};
    // Names the built-in player and the tests find the overlay and its buttons by.
    static constexpr const char* kName = "gift";
    static constexpr const char* kCloseName = "gift-close";
    static constexpr const char* kClaimName = "gift-claim";
    static constexpr const char* kUpgradeName = "gift-upgrade";

    void onEnter() override;

    // The player's way out (close, claim or upgrade): runs the kind's closing steps once.
    void closeGift();
    bool isClosed() const { return m_bClosed; }

    engine::Sprite* getItemsPanel() const { return m_pItemsPanel; }
    engine::Sprite* getTitleStrip() const { return m_pTitleStrip; }
    ZDMenuItemImage* getCloseItem() const { return m_pCloseItem; }

    // A button showing a sprite frame (the overlays' buttons have no picture files).
    static ZDMenuItemImage* frameButton(const std::string& frameName, engine::MenuItem::Callback callback);

protected:
    bool initWindow();
    bool initBare();
    // Windowless kinds: grant and close (the frame after entering).
    virtual void grantOnEnter() {}
    // What closing does before and after the overlay leaves its scene.
    virtual void beforeRemoval() {}
    virtual void afterRemoval() {}

    engine::TextLabel* addTitle(const std::string& text);
    // The pointing finger beside a button, playing for ever.
    static void addFinger(engine::Node* button);

    bool m_bWindowed = false;
    engine::Sprite* m_pItemsPanel = nullptr;
    engine::Sprite* m_pTitleStrip = nullptr;
    engine::Menu* m_pGiftMenu = nullptr;
    ZDMenuItemImage* m_pCloseItem = nullptr;

private:
    bool m_bClosed = false;
    bool m_bGrantScheduled = false;
};
