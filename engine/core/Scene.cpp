/*
 * Sets up a scene root with a centred anchor and the Stage's visible size, read once in init().
 */
#include "engine/core/Scene.h"

#include "engine/core/Stage.h"

namespace engine {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

}  // namespace engine
