#pragma once
// Asks whether to leave the game. Quitting shuts the game down in order: every game-wide
// singleton goes, the sounds are released and the stage ends (the host then closes the window).
#include "shell/ZDFgLayer.h"

namespace engine {
class MenuItem;
}

class ZDMenuItemImage;

class KORFgExit : public ZDFgLayer {
public:
    static constexpr const char* kPanel = "diban14-tongyongtankuang.png";
    static constexpr int kQuitTag = 1;
    static constexpr int kCancelTag = 2;

    static KORFgExit* create();
    bool init() override;

    // Quit.
    void rightCallback(engine::MenuItem* sender);
    // Cancel.
    void leftCallback(engine::MenuItem* sender);

    ZDMenuItemImage* getQuitItem() const { return m_pQuitItem; }
    ZDMenuItemImage* getCancelItem() const { return m_pCancelItem; }

    KORFgExit() = default;

private:
    ZDMenuItemImage* m_pQuitItem = nullptr;
    ZDMenuItemImage* m_pCancelItem = nullptr;
};
