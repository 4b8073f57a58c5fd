/*
 * Turns SDL key codes, controller buttons and trigger axes into the engine's named keys, using two
 * constant tables and a pair of comparisons. Several codes may stand for one key, so the mapping
 * cannot be run backwards. The three functions keep no state and share one contract: a match
 * writes the key and returns true, anything else returns false and leaves the caller's variable as
 * it was.
 */
#include "engine/window/KeyMap.h"

#include <SDL.h>

#include <utility>

namespace engine::keymap {

namespace {

constexpr std::pair<SDL_Keycode, Key> kKeyboard[] = {
    {SDLK_SPACE, Key::Fire},      {SDLK_j, Key::Fire},         {SDLK_LSHIFT, Key::Shield},
    {SDLK_RSHIFT, Key::Shield},   {SDLK_k, Key::Shield},       {SDLK_1, Key::Tool1},
    {SDLK_2, Key::Tool2},         {SDLK_3, Key::Tool3},        {SDLK_4, Key::Tool4},
    {SDLK_p, Key::Pause},         {SDLK_ESCAPE, Key::Back},    {SDLK_BACKSPACE, Key::Back},
    {SDLK_AC_BACK, Key::Back},    {SDLK_RETURN, Key::Confirm}, {SDLK_KP_ENTER, Key::Confirm},
    {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},      {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},     {SDLK_m, Key::Mute},         {SDLK_MENU, Key::Menu},
};

// A is the fire button in a battle and the confirm button on the menus: the host tells them apart.
constexpr std::pair<SDL_GameControllerButton, Key> kGamepad[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::Fire},
    {SDL_CONTROLLER_BUTTON_B, Key::Shield},
    {SDL_CONTROLLER_BUTTON_X, Key::Tool1},
    {SDL_CONTROLLER_BUTTON_Y, Key::Tool2},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Tool3},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tool4},
    {SDL_CONTROLLER_BUTTON_START, Key::Pause},
    {SDL_CONTROLLER_BUTTON_BACK, Key::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
};

}  // namespace

bool fromKeyboard(int32_t keycode, Key& key) {
    // A linear search where the first match wins, so if a code were listed twice the later entry
    // would have no effect.
    for (const auto& [code, named] : kKeyboard)
        if (code == keycode) {
            key = named;
            return true;
        }
    return false;
}

bool fromGamepadButton(int button, Key& key) {
    for (const auto& [code, named] : kGamepad)
        if (code == button) {
            key = named;
            return true;
        }
    return false;
}

// Names the key from the axis alone. Whether the trigger is pressed depends on its position, which
// the caller compares with kTriggerPressed and kTriggerReleased.
bool fromGamepadTrigger(int axis, Key& key) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) key = Key::Fire;
    else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) key = Key::Shield;
    else return false;
    return true;
}

}  // namespace engine::keymap
