#pragma once
// The incoming scene slides up from below the screen over the outgoing one.
#include "engine/core/Transition.h"

namespace engine {

class SlideInFromBottomTransition : public Transition {
public:
    // Autoreleased; null when there is no scene.
    static SlideInFromBottomTransition* create(float duration, Scene* scene);
    // How far below its final place the incoming scene is drawn now (world units).
    float getInSceneOffset() const;

protected:
    void drawScenes(Renderer& renderer, const Affine& parentTransform) override;

private:
    SlideInFromBottomTransition() = default;
    ~SlideInFromBottomTransition() override = default;
};

}  // namespace engine
