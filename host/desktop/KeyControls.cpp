/*
 * Lets keys work the on-screen buttons by sending the stage's input router touches at the buttons'
 * centers, so a button reacts as it does to a finger. keyPressed() looks at the running scene and
 * its top overlay to decide what a key means, finds the button by name and taps or holds it; a
 * false result tells the input feed to pass the key to the game's own listeners. Outside a fight,
 * direction keys move a focus that confirm() presses. The focused node is retained, and refresh()
 * has to run after each frame's input to drop a focus that has gone and keep the outline on its
 * button.
 */
#include "KeyControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

using engine::Key;
using engine::Node;

namespace {

// The scenes' and overlays' names and their buttons', as the game gives them.
constexpr const char* kBattle = "battle";
constexpr const char* kPauseButton = "pause";
constexpr const char* kPauseOverlay = "pause-overlay";
constexpr const char* kContinueButton = "pause-continue";
constexpr const char* kBackButtons[] = {"back", "social-back"};
// An overlay's own way out, where it has one; the others close by a tap beside them.
constexpr const char* kCloseButtons[] = {"pause-continue", "gift-close", "exit-cancel", "shop-close"};
// overlay() recognizes overlays by these two tags alone, and only among the scene's direct
// children. An overlay with another tag would leave the keys working the scene beneath it.
constexpr int kOverlayTag = 999;
constexpr int kPauseOverlayTag = 9999;

// What confirm presses in a scene or overlay when no button has the focus: the first of these
// that is on screen. Nothing that spends diamonds is a main button; without one, confirm only
// puts the focus on the first button.
struct MainButton {
    const char* root;
    // In order of preference. Unused places are null, and mainButton() skips them.
    const char* buttons[3];
};
constexpr MainButton kMainButtons[] = {
    {"main", {"start"}},
    {"equip", {"play"}},
    {"update", {"upgrade", "play"}},
    {"help", {"help-fire"}},
    {"exit", {"exit-quit"}},
    {"pause-overlay", {"pause-continue"}},
    {"gift", {"gift-claim", "gift-close"}},
    {"messages", {"message-accept-gift"}},
};

// The focus frame: a bright outline drawn over everything.
constexpr int kFrameZOrder = 100000;
constexpr float kFrameWidth = 3;
constexpr engine::Rgba kFrameColor{255, 214, 64, 255};
constexpr int kFrameSides = 4;

// A node can be visible itself and still be off screen because a parent is hidden, so the whole
// chain up to the root is checked.
bool isShown(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Rect worldBox(const Node* node) {
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

engine::Vec2 centerOf(const Node* node) {
    const engine::Rect box = worldBox(node);
    return {box.midX(), box.midY()};
}

// Gives a key a touch id of its own, so fire and shield can be held together without one release
// ending the other's touch. A touch has to end with the id it began with.
int fingerFor(Key key) { return KeyControls::kFirstKeyFinger + static_cast<int>(key); }

bool isUnder(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

bool isDirection(Key key) { return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right; }

}  // namespace

KeyControls::KeyControls() { m_buttons.reserve(64); }

// Dropping the focus goes through refresh(), which asks the stage for its running scene, so the
// stage must still exist at this point. The frame is then released to match the retain in
// refresh().
KeyControls::~KeyControls() {
    setFocus(nullptr);
    if (m_frame) {
        m_frame->removeFromParent();
        m_frame->release();
    }
}

engine::Scene* KeyControls::scene() const { return engine::Stage::instance().getRunningScene(); }

Node* KeyControls::overlay() const {
    engine::Scene* running = scene();
    if (!running) return nullptr;
    // Overlays may stand on overlays (a gift over the help): the one drawn last is on top.
    Node* top = nullptr;
    for (Node* child : running->getChildren()) {
        if (child->getTag() != kOverlayTag && child->getTag() != kPauseOverlayTag) continue;
        // With equal z-orders the later child wins, hence >= and not >.
        if (!top || child->getLocalZOrder() >= top->getLocalZOrder()) top = child;
    }
    return top;
}

// Stays true while an overlay covers the battle; callers that need a fight in progress also check
// overlay().
bool KeyControls::inBattle() const { return scene() && scene()->getName() == kBattle; }

void KeyControls::collectButtons(Node* root, std::vector<Node*>& out) const {
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    collectButtons(root, {0, 0, visible.width, visible.height}, out);
}

// Gathers the buttons that can be pressed now, depth first in child order. `view` is passed by
// value, so narrowing it for one clipping widget does not affect that widget's siblings. The
// search does not go below a button, even one that was not taken.
void KeyControls::collectButtons(Node* root, engine::Rect view, std::vector<Node*>& out) const {
    if (!root->isVisible()) return;
    // A button a list has scrolled out of its view cannot be pressed, so it takes no focus.
    auto inView = [&view](const Node* node) { return view.contains(centerOf(node)); };
    if (auto* item = dynamic_cast<engine::MenuItem*>(root)) {
        auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
        if (item->isEnabled() && (!menu || menu->isEnabled()) && inView(item)) out.push_back(root);
        return;
    }
    if (auto* button = dynamic_cast<engine::Button*>(root)) {
        if (button->isEnabled() && button->isTouchEnabled() && inView(button)) out.push_back(root);
        return;
    }
    if (auto* widget = dynamic_cast<engine::Widget*>(root); widget && widget->isClippingEnabled()) {
        const engine::Rect box = worldBox(widget);
        const float left = std::max(view.minX(), box.minX()), bottom = std::max(view.minY(), box.minY());
        const float right = std::min(view.maxX(), box.maxX()), top = std::min(view.maxY(), box.maxY());
        // The overlap of both boxes. A view from 0 to 900 and a widget from 100 to 500 leave 100
        // to 500; a widget from 1000 to 1200 would give a width of -100, which is clamped to 0.
        view = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    for (Node* child : root->getChildren()) collectButtons(child, view, out);
}

// Skips hidden branches, so a hidden node does not mask a shown one of the same name. Of several
// shown ones the first in depth-first order is returned.
Node* KeyControls::findShown(const std::string& name, Node* root) const {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findShown(name, child)) return found;
    return nullptr;
}

Node* KeyControls::mainButton(Node* root) {
    for (const MainButton& entry : kMainButtons) {
        if (root->getName() != entry.root) continue;
        // The first shown name wins: in "gift" confirm presses "gift-claim" while it is on screen
        // and "gift-close" once it is not.
        for (const char* name : entry.buttons) {
            Node* found = name ? findShown(name, root) : nullptr;
            if (found) return found;
        }
    }
    return nullptr;
}

// Begins and ends the touch within one call, so nothing is left to lift on key release. True means
// the key was used, whatever the touch hit.
bool KeyControls::tapAt(engine::Vec2 world, Key key) {
    engine::InputRouter& router = engine::Stage::instance().getInputRouter();
    const std::vector<engine::InputRouter::TouchPoint> points{{fingerFor(key), world}};
    router.touchesBegan(points);
    router.touchesEnded(points);
    return true;
}

bool KeyControls::tap(Node* node, Key key) { return node && tapAt(centerOf(node), key); }

// Starts a touch that lasts until lift() is called for the same key. The point is stored, so the
// touch ends where it began even if the button has moved meanwhile.
bool KeyControls::hold(Node* node, Key key) {
    if (!node) return false;
    for (const Held& held : m_held)
        if (held.key == key) return true;
    const Held held{key, fingerFor(key), centerOf(node)};
    m_held.push_back(held);
    engine::Stage::instance().getInputRouter().touchesBegan({{held.finger, held.at}});
    return true;
}

bool KeyControls::lift(Key key) {
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->key != key) continue;
        // Copied because erasing the entry invalidates the iterator, and the finger and point are
        // still needed for the touch's end.
        const Held held = *it;
        m_held.erase(it);
        engine::Stage::instance().getInputRouter().touchesEnded({{held.finger, held.at}});
        return true;
    }
    return false;
}

// Sends no touch ends, so the router's touches have to be cancelled as well, which the input feed
// does just before calling this. A later release of such a key finds no entry and does nothing.
void KeyControls::forgetHeldKeys() { m_held.clear(); }

bool KeyControls::keyPressed(Key key) {
    engine::Scene* running = scene();
    if (!running || key == Key::Other || key == Key::Menu) return false;
    // Splits the keys into two sets: fire, shield and tools act in a fight, while confirm and the
    // directions act outside one or under an overlay.
    const bool fight = inBattle() && !overlay();
    switch (key) {
    case Key::Fire:
        // The gamepad's A confirms wherever it does not fire.
        return fight ? hold(findShown("fire", running), key) : confirm();
    case Key::Shield: return fight && hold(findShown("shield", running), key);
    case Key::Tool1:
    case Key::Tool2:
    case Key::Tool3:
    case Key::Tool4: {
        // Tool1 becomes "tool0" and Tool4 becomes "tool3". This relies on the four keys having
        // consecutive values in the enum.
        const int tool = static_cast<int>(key) - static_cast<int>(Key::Tool1);
        return fight && tap(findShown("tool" + std::to_string(tool), running), key);
    }
    case Key::Pause: return pause();
    case Key::Back: return back();
    case Key::Confirm: return !fight && confirm();
    case Key::Mute:
        if (!m_onMute) return false;
        m_onMute();
        return true;
    default: return isDirection(key) && !fight && moveFocus(key);
    }
}

bool KeyControls::keyReleased(Key key) { return lift(key); }

// Works as a toggle: it taps the pause button in a fight and the continue button when the pause
// overlay is on top. With any other overlay on top the key is not used.
bool KeyControls::pause() {
    if (!inBattle()) return false;
    Node* open = overlay();
    if (!open) return tap(findShown(kPauseButton, scene()), Key::Pause);
    return open->getName() == kPauseOverlay && tap(findShown(kContinueButton, open), Key::Pause);
}

bool KeyControls::back() {
    Node* open = overlay();
    if (!open) {
        // During a fight, back pauses instead of leaving the battle.
        if (inBattle()) return tap(findShown(kPauseButton, scene()), Key::Back);
        for (const char* name : kBackButtons)
            if (Node* button = findShown(name, scene())) return tap(button, Key::Back);
        return false;  // the title's own back key: the exit question
    }
    for (const char* name : kCloseButtons)
        if (Node* button = findShown(name, open)) return tap(button, Key::Back);
    // Else as a finger beside the panel: the first corner of the screen that no picture of it covers.
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    // Four units in from the edges. On a 900x480 screen the order is (896, 4), (4, 4), (896, 476),
    // (4, 476), with y growing upwards.
    const engine::Vec2 corners[] = {{visible.width - 4, 4}, {4, 4}, {visible.width - 4, visible.height - 4},
                                    {4, visible.height - 4}};
    for (const engine::Vec2 corner : corners) {
        bool covered = false;
        // Only sprites that are direct children of the overlay count as its pictures; a sprite
        // nested deeper does not cover a corner.
        for (Node* child : open->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && child->isVisible() && worldBox(child).contains(corner))
                covered = true;
        if (!covered) return tapAt(corner, Key::Back);
    }
    return false;
}

bool KeyControls::confirm() {
    Node* root = overlay();
    if (!root) root = scene();
    if (!root) return false;
    // The focus may belong to the scene beneath an overlay that has opened since, so it is pressed
    // only if it lies under the current root. Otherwise confirm would reach through the overlay.
    if (m_focus && m_focus->isRunning() && isShown(m_focus) && isUnder(m_focus, root)) return tap(m_focus, Key::Confirm);
    if (Node* main = mainButton(root)) return tap(main, Key::Confirm);
    m_buttons.clear();
    collectButtons(root, m_buttons);
    if (m_buttons.empty()) return false;
    // This press only shows the focus; the next confirm taps the button.
    setFocus(m_buttons.front());
    return true;
}

// Returns true even if no button lies that way, so the key does not reach the game's listeners as
// well. It is left to them only when there is nothing to focus.
bool KeyControls::moveFocus(Key direction) {
    Node* root = overlay();
    if (!root) root = scene();
    if (!root) return false;
    m_buttons.clear();
    collectButtons(root, m_buttons);
    if (m_buttons.empty()) return false;
    bool focusHere = false;
    for (Node* button : m_buttons) focusHere = focusHere || button == m_focus;
    // There may be no focus yet, or it may be disabled, scrolled out of view or beneath an
    // overlay. The first key press then only picks a starting button and does not move on from it.
    if (!focusHere) {
        Node* main = mainButton(root);
        setFocus(main ? main : m_buttons.front());
        return true;
    }
    // The nearest button that way, a step across counting twice a step along.
    const engine::Vec2 from = centerOf(m_focus);
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* button : m_buttons) {
        if (button == m_focus) continue;
        const engine::Vec2 to = centerOf(button);
        const float dx = to.x - from.x, dy = to.y - from.y;
        float along = 0, across = 0;
        switch (direction) {
        case Key::Up: along = dy, across = dx; break;
        case Key::Down: along = -dy, across = dx; break;
        case Key::Right: along = dx, across = dy; break;
        default: along = -dx, across = dy; break;
        }
        // Drops buttons behind the focus or level with it; the half unit absorbs small differences
        // within one row or column.
        if (along <= 0.5f) continue;
        // Going right from (100, 100), a button at (200, 100) scores 100 and one at (150, 140)
        // scores 50 + 2 * 40 = 130, so the first wins although the second is nearer. On a tie the
        // button collected earlier stays.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) bestScore = score, best = button;
    }
    if (best) setFocus(best);
    return true;
}

// Holds a reference to the focused node, so the pointer stays valid after its scene has dropped
// it. refresh() can then still ask whether the node is running and let it go.
void KeyControls::setFocus(Node* node) {
    if (node == m_focus) return;
    if (node) node->retain();
    if (m_focus) m_focus->release();
    m_focus = node;
    refresh();
}

void KeyControls::foreground() {
    // A fight does not start again behind the player's back: it waits, paused.
    if (inBattle() && !overlay()) tap(findShown(kPauseButton, scene()), Key::Pause);
}

// Runs at the end of each input delivery and on each change of focus, so the outline follows a
// button that moves and disappears with one that is hidden or removed.
void KeyControls::refresh() {
    engine::Scene* running = scene();
    if (m_focus && (!m_focus->isRunning() || !isShown(m_focus))) {
        m_focus->release();
        m_focus = nullptr;
    }
    if (!m_focus) {
        // The frame is only taken off the scene; its own reference keeps it for the next focus.
        if (m_frame && m_frame->getParent()) m_frame->removeFromParent();
        return;
    }
    if (!m_frame) {
        m_frame = Node::create();
        m_frame->retain();
        for (int side = 0; side < kFrameSides; ++side) m_frame->addChild(engine::ColorLayer::create(kFrameColor));
    }
    // After a scene change the frame still hangs in the old scene, or in none, and has to move to
    // the running one.
    if (m_frame->getParent() != running) {
        if (m_frame->getParent()) m_frame->removeFromParent();
        if (running) running->addChild(m_frame, kFrameZOrder);
    }
    placeFrame();
}

// Needs a focus and a built frame, both of which refresh() has made sure of. The strips lie just
// outside the button: for a 100x40 button at (50, 20) the frame starts at (47, 17) and measures
// 106x46, its top strip begins at y = 60, the button's upper edge, and its right strip at x = 150.
void KeyControls::placeFrame() {
    const engine::Rect box = worldBox(m_focus);
    const float w = box.size.width + 2 * kFrameWidth, h = box.size.height + 2 * kFrameWidth;
    const float x = box.minX() - kFrameWidth, y = box.minY() - kFrameWidth;
    const engine::Rect sides[kFrameSides] = {
        {x, y, w, kFrameWidth}, {x, y + h - kFrameWidth, w, kFrameWidth}, {x, y, kFrameWidth, h},
        {x + w - kFrameWidth, y, kFrameWidth, h}};
    const std::vector<Node*>& lines = m_frame->getChildren();
    for (int side = 0; side < kFrameSides && side < static_cast<int>(lines.size()); ++side) {
        // World coordinates are used directly as positions inside the frame, which fits as long as
        // the frame and the scene sit unscaled at the origin.
        lines[side]->setPosition(sides[side].origin);
        lines[side]->setContentSize(sides[side].size);
    }
}
