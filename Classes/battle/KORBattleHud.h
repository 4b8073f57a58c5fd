#pragma once
// The battle's gauges along the top: the hero's head, the life bar with the clip and shield bars
// below it, and the gold plate with its counter. Laid out in the design frame; a part whose
// picture is missing is left out, with the parts that hang from it.
namespace engine {
class GlyphLabel;
class Layer;
class ProgressMeter;
class Sprite;
}  // namespace engine

class KORBattleHud {
public:
    // Names the built-in player and the tests find the bars by.
    static constexpr const char* kLifeBarName = "life-bar";
    static constexpr const char* kClipBarName = "clip-bar";
    static constexpr const char* kShieldBarName = "shield-bar";
    // The counter's figures (also the tools' counts).
    static constexpr const char* kGoldFont = "fonts/game-gold-number.fnt";

    // Adds every part to `layer`: the head of `character` (0..4) and `gold` on the counter.
    void build(engine::Layer* layer, int character, int gold);

    engine::ProgressMeter* lifeBar() const { return m_pLifeBar; }
    engine::ProgressMeter* clipBar() const { return m_pClipBar; }
    engine::ProgressMeter* shieldBar() const { return m_pShieldBar; }
    engine::Sprite* goldPlate() const { return m_pGoldPlate; }
    engine::GlyphLabel* goldLabel() const { return m_pGoldLabel; }

private:
    engine::Sprite* buildHead(engine::Layer* layer, int character);
    // False without the life frame, which the gold plate is lined up with.
    bool buildGauges(engine::Layer* layer, engine::Sprite* head);
    void buildGold(engine::Layer* layer, engine::Sprite* head, int gold);

    engine::ProgressMeter* m_pLifeBar = nullptr;
    engine::ProgressMeter* m_pClipBar = nullptr;
    engine::ProgressMeter* m_pShieldBar = nullptr;
    engine::Sprite* m_pGoldPlate = nullptr;
    engine::GlyphLabel* m_pGoldLabel = nullptr;
};
