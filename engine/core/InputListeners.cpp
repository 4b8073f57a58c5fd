/*
 * Each factory returns an autoreleased listener with empty handlers, which hears nothing until it
 * is added to an InputRouter.
 */
#include "engine/core/InputListeners.h"

namespace engine {

SingleTouchListener* SingleTouchListener::create() { return makeAutoreleased<SingleTouchListener>(); }

MultiTouchListener* MultiTouchListener::create() { return makeAutoreleased<MultiTouchListener>(); }

KeyListener* KeyListener::create() { return makeAutoreleased<KeyListener>(); }

}  // namespace engine
