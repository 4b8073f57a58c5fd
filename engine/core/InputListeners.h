#pragma once
// Listeners the InputRouter feeds. Each belongs to one node: it fires only while that node is in the
// running scene, visible (with all its ancestors) and not paused, ranked by the node's draw order.
#include <functional>
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

// Back and Menu are the phone's keys; the rest are the named actions a keyboard or a gamepad
// presses (the host turns them into presses of the on-screen buttons).
enum class Key {
    Back,
    Menu,
    Other,
    Confirm,
    Fire,
    Shield,
    Tool1,
    Tool2,
    Tool3,
    Tool4,
    Pause,
    Up,
    Down,
    Left,
    Right,
    Mute,
};

class InputListener : public RefCounted {
public:
    Node* getNode() const { return m_node; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

protected:
    InputListener() = default;

private:
    friend class InputRouter;
    Node* m_node = nullptr;
    bool m_enabled = true;
    unsigned m_registration = 0;
};

// One touch at a time: a listener claims a touch by returning true from onTouchBegan and then
// receives its moves and its end. A swallowing claimant hides the touch from everything below.
class SingleTouchListener : public InputListener {
public:
    static SingleTouchListener* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    bool m_swallow = false;
};

// All touches of one event at once (several fingers), minus those swallowed above it.
class MultiTouchListener : public InputListener {
public:
    static MultiTouchListener* create();
    bool init() { return true; }

    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyListener : public InputListener {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(Key)> onKeyPressed;
    std::function<void(Key)> onKeyReleased;
};

}  // namespace engine
