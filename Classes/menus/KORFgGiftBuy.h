#pragma once
// A pack overlay. The free packs (first game, exit, third floor) show a window with the pack's
// cards and a claim button; every other pack is granted as it enters the screen.
#include <array>

#include "menus/KORFgGiftBase.h"

class KORFgGiftBuy : public KORFgGiftBase {
public:
    static KORFgGiftBuy* create(int pack);
    bool init(int pack);

    int getPackId() const { return m_iPackId; }
    const std::array<int, 4>& getItemCodes() const { return m_aItemCodes; }
    static bool isWindowed(int pack);

    // The claim button.
    void getGiftCallback(engine::MenuItem* sender);

    KORFgGiftBuy() = default;

protected:
    void grantOnEnter() override;
    void beforeRemoval() override;
    void afterRemoval() override;

private:
    void initItems();
    void initBonus();

    int m_iPackId = 0;
    std::array<int, 4> m_aItemCodes{};
};
