#include "engine/core/SlideInFromBottomTransition.h"

#include "engine/core/Stage.h"

namespace engine {

SlideInFromBottomTransition* SlideInFromBottomTransition::create(float duration, Scene* scene) {
    auto* transition = new SlideInFromBottomTransition();
    if (!transition->initWithScene(duration, scene)) {
        transition->release();
        return nullptr;
    }
    return autoreleased(transition);
}

float SlideInFromBottomTransition::getInSceneOffset() const {
    return Stage::instance().getVisibleSize().height * (1 - getProgress());
}

void SlideInFromBottomTransition::drawScenes(Renderer& renderer, const Affine& parentTransform) {
    if (Scene* out = getOutScene()) out->visit(renderer, parentTransform);
    // Moved by the drawing transform only, so the scene's own position is untouched at the end.
    Affine below;
    below.ty = -getInSceneOffset();
    getInScene()->visit(renderer, parentTransform * below);
}

}  // namespace engine
