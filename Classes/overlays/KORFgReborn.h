#pragma once
// The revive offer after the player falls: a countdown of about six seconds, one revive button.
// When the countdown runs out the floor is lost; a tap outside the panel hurries it by one step.
#include "shell/ZDFgLayer.h"

namespace engine {
class GlyphLabel;
class MenuItem;
}  // namespace engine

class KORFgReborn : public ZDFgLayer {
public:
    static constexpr const char* kPanelFrame = "diban14-tongyongtankuang.png";
    static constexpr const char* kTickKey = "reborn_tick";
    static constexpr int kStartCount = 4;

    static KORFgReborn* create();
    bool initReborn();

    void rebornCallback(engine::MenuItem* sender);
    // Grants the revive (the argument is not used) and closes without any failure.
    void rebornPlayer(int unused);
    void timeSchedule(float dt);
    void updateLabel();

    // A tap outside or the end of the countdown: either one step sooner, or the floor is lost.
    void removeFromParent() override;

    int getCount() const { return m_iCount; }
    engine::GlyphLabel* getCountLabel() const { return m_pCountLabel; }
    engine::MenuItem* getRebornItem() const { return m_pRebornItem; }

    KORFgReborn() = default;

private:
    void startTick(float delay);

    int m_iCount = kStartCount;
    engine::GlyphLabel* m_pCountLabel = nullptr;
    engine::MenuItem* m_pRebornItem = nullptr;
};
