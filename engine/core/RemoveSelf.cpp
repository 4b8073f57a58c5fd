/*
 * Detaches the action's node through its virtual removeFromParent(), doing nothing without a
 * target.
 */
#include "engine/core/RemoveSelf.h"

#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::execute() {
    if (m_target) m_target->removeFromParent();
}

}  // namespace engine
