#pragma once
// A button of a Menu: selected while a finger holds it, activated (callback) when released on it.
#include <functional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init(Callback callback);
    bool init() override { return init(nullptr); }

    // Finger down on the item (or slid onto it).
    virtual void selected();
    // Finger gone from the item without activating it, or just before activating it.
    virtual void unselected();
    // Runs the callback when the item is enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // The item's rectangle in its menu's space.
    Rect getRect() const { return getBoundingBox(); }

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
