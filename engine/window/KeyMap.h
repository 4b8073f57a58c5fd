#pragma once
// Which named key a keyboard key or a gamepad button stands for. The window reports these; what
// each one presses on screen is the host's business.
#include <cstdint>

#include "engine/core/InputListeners.h"

namespace engine::keymap {

// SDL key code to key; false for a key that means nothing to the game.
bool fromKeyboard(int32_t keycode, Key& key);
// SDL game controller button to key; false for a button that means nothing to the game.
bool fromGamepadButton(int button, Key& key);
// SDL game controller axis to key, for the two triggers; false for any other axis.
bool fromGamepadTrigger(int axis, Key& key);

// A trigger counts as pressed past this share of its travel and as let go below the lower one,
// so a trigger resting near the line does not chatter.
constexpr int16_t kTriggerPressed = 16000;
constexpr int16_t kTriggerReleased = 8000;

}  // namespace engine::keymap
