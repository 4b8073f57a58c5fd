#pragma once
// The outgoing scene fades into a plain colour during the first half, the incoming scene fades
// out of it during the second half.
#include "engine/core/Transition.h"

namespace engine {

class FadeTransition : public Transition {
public:
    // Autoreleased; null when there is no scene.
    static FadeTransition* create(float duration, Scene* scene, Rgb color = {0, 0, 0});
    Rgb getFadeColor() const { return m_color; }
    // Opacity of the colour over the scenes for the current progress (0..255).
    uint8_t getVeilOpacity() const;

protected:
    void drawScenes(Renderer& renderer, const Affine& parentTransform) override;

private:
    FadeTransition() = default;
    ~FadeTransition() override = default;

    Rgb m_color;
};

}  // namespace engine
