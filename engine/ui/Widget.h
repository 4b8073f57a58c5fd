#pragma once
// Base of the UI widgets: a node that can take touches on its own rectangle. A touch that begins
// on a widget belongs to it until it ends; every phase is first shown to the scrolling widgets
// above it (interceptTouch), so a list can select the row and take the touch over as a drag.
#include <functional>

#include "engine/core/Node.h"

namespace engine {

class SingleTouchListener;
class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    using TouchHandler = std::function<void(Widget* sender, TouchPhase phase)>;
    using ClickHandler = std::function<void(Widget* sender)>;

    static Widget* create();
    bool init() override;

    // Off by default; on, the widget claims touches that begin inside it.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // True while a finger holds the widget and stays inside it.
    bool isHighlighted() const { return m_highlighted; }
    void setSwallowTouches(bool swallow);

    void setTouchHandler(TouchHandler handler) { m_touchHandler = std::move(handler); }
    // Called when a touch that began inside ends inside.
    void setClickHandler(ClickHandler handler) { m_clickHandler = std::move(handler); }

    // Inside the widget's rectangle and inside every clipping widget above it.
    bool hitTest(Vec2 worldPoint) const;
    // Clipping widgets cut their children (and their hit area) to their own rectangle.
    bool isClippingEnabled() const { return m_clipping; }
    void visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty = true) override;

    // Seen by each widget above the one holding the touch, nearest first, before that widget
    // handles the phase itself.
    virtual void interceptTouch(TouchPhase phase, Widget* sender, Touch* touch);
    // A scrolling parent took the touch over: the press is dropped and the end is a cancel.
    void cancelPress();

    // Id of the touch this widget holds, -1 when none.
    int heldTouchId() const { return m_touchId; }
    Vec2 getTouchBeganPosition() const { return m_touchBegan; }
    Vec2 getTouchMovePosition() const { return m_touchMoved; }
    Vec2 getTouchEndPosition() const { return m_touchEnded; }

    void onEnter() override;
    void onExit() override;

    // The listener's entry points; public so that hosts and tests can drive a widget directly.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    Widget() = default;

protected:
    ~Widget() override;

    void setClippingEnabled(bool clipping) { m_clipping = clipping; }
    // Look changes: pressed, released, disabled.
    virtual void onPressStateChanged() {}
    void emit(TouchPhase phase);
    void setHighlighted(bool highlighted);

private:
    void updateListener();
    void propagate(TouchPhase phase, Touch* touch);
    bool shownWithAncestors() const;

    SingleTouchListener* m_listener = nullptr;  // retained while registered
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_pressCancelled = false;
    bool m_swallow = true;
    bool m_clipping = false;
    int m_touchId = -1;
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
    TouchHandler m_touchHandler;
    ClickHandler m_clickHandler;
};

}  // namespace engine
