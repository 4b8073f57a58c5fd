/*
 * Two instant actions that set their target's visibility when executed, and do nothing without a
 * target.
 */
#include "engine/core/Visibility.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

}  // namespace engine
