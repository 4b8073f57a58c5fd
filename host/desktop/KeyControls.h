#pragma once
// Keyboard and gamepad play: each named key presses an on-screen button with a touch at its centre,
// fed into the input router as a finger would be, so the game sees nothing but taps and a replay
// of keys plays the same as the session it was recorded from. It also moves a focus frame over
// the buttons of the menus (the arrows) and pauses a battle that comes back from the background.
//
//   battle:  fire and shield are held as long as their key; tool1..tool4 tap the tools; pause
//            and back tap the pause button; confirm does nothing.
//   overlay: confirm (or fire, the gamepad's A) presses the focused or main button; back presses
//            its close (or continue, cancel) button, else taps beside it.
//   menus:   confirm presses the focused or main button, back the scene's back button; a key that
//            presses nothing goes to the game's own listeners (the title's back: the exit question).
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/InputListeners.h"

namespace engine {
class InputRouter;
class Node;
class Scene;
}  // namespace engine

class KeyControls {
public:
    KeyControls();
    ~KeyControls();
    KeyControls(const KeyControls&) = delete;
    KeyControls& operator=(const KeyControls&) = delete;

    // A key at the frame's input point. False when it pressed nothing: the input router then gives
    // it to the game's key listeners (the title's back key, the phone's menu key).
    bool keyPressed(engine::Key key);
    bool keyReleased(engine::Key key);
    // The game is back in the foreground (after the application's own call).
    void foreground();
    // Fingers held by keys are gone when the window loses them.
    void forgetHeldKeys();
    // Keeps the focus frame on its button, or takes it down when the button or the scene went.
    void refresh();

    // The button arrows and confirm act on; null when none has the focus.
    engine::Node* focus() const { return m_focus; }
    // Called for the mute key (the game's volumes are the game's).
    void setMuteHandler(void (*handler)()) { m_onMute = handler; }

    // Touch ids of the key fingers, above any the window or the built-in player give.
    static constexpr int kFirstKeyFinger = 1000;

private:
    struct Held {
        engine::Key key;
        int finger;
        engine::Vec2 at;
    };

    engine::Scene* scene() const;
    // The open overlay on top of the scene, if any.
    engine::Node* overlay() const;
    bool inBattle() const;
    // Buttons on screen that answer a touch under `root`, in tree order.
    void collectButtons(engine::Node* root, std::vector<engine::Node*>& out) const;
    void collectButtons(engine::Node* root, engine::Rect view, std::vector<engine::Node*>& out) const;
    engine::Node* mainButton(engine::Node* root);
    engine::Node* findShown(const std::string& name, engine::Node* root) const;

    // Each is true when it pressed something (or moved the focus).
    bool tap(engine::Node* node, engine::Key key);
    bool tapAt(engine::Vec2 world, engine::Key key);
    bool hold(engine::Node* node, engine::Key key);
    bool lift(engine::Key key);

    bool confirm();
    bool back();
    bool pause();
    bool moveFocus(engine::Key direction);
    void setFocus(engine::Node* node);
    void placeFrame();

    std::vector<Held> m_held;
    engine::Node* m_focus = nullptr;  // retained
    engine::Node* m_frame = nullptr;  // retained; the focus frame, a child of the scene while shown
    std::vector<engine::Node*> m_buttons;  // scratch, kept to spare allocations
    void (*m_onMute)() = nullptr;
};
