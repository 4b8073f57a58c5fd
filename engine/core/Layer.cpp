/*
 * Reads the visible size once, in init. The layer's position then places its bottom-left corner.
 */
#include "engine/core/Layer.h"

#include "engine/core/Stage.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

}  // namespace engine
