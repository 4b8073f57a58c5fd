/*
 * Gives a node touch handling: a listener feeds it touches, it follows one finger at a time, and
 * it reports phases and clicks to its handlers. Ancestor widgets hear each phase before the
 * widget's own handlers do, so they can cancel the press in time. The highlight is more than
 * looks: whether it is still on when the finger lifts decides between a click and a cancel.
 * Clipping affects both drawing and touch tests.
 */
#include "engine/ui/Widget.h"

#include "engine/core/InputListeners.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

Widget* Widget::create() { return makeAutoreleased<Widget>(); }

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// The listener's callbacks capture this widget, so it must be unregistered before the widget goes.
Widget::~Widget() {
    if (m_listener) {
        Stage::instance().getInputRouter().removeListener(m_listener);
        m_listener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    updateListener();
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Set directly, since onPressStateChanged follows anyway and would otherwise run twice.
    if (!enabled) m_highlighted = false;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    // Remembered even without a listener; updateListener applies it to the next one.
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    // Must follow Node::onEnter, because updateListener asks isRunning. onExit keeps the same
    // order.
    updateListener();
}

void Widget::onExit() {
    if (m_touchId >= 0) {
        // The held touch is forgotten quietly: the highlight goes off, but no Cancelled phase is
        // emitted.
        m_touchId = -1;
        setHighlighted(false);
    }
    Node::onExit();
    updateListener();
}

// Registered only while on screen and touch enabled, so a widget off screen holds no listener.
void Widget::updateListener() {
    InputRouter& router = Stage::instance().getInputRouter();
    const bool wanted = m_touchEnabled && isRunning();
    if (wanted && !m_listener) {
        m_listener = SingleTouchListener::create();
        // This reference is released when the listener is unregistered, here or in the destructor.
        m_listener->retain();
        m_listener->setSwallowTouches(m_swallow);
        m_listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
        m_listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
        m_listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
        m_listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
        router.addListener(m_listener, this);
    } else if (!wanted && m_listener) {
        router.removeListener(m_listener);
        m_listener->release();
        m_listener = nullptr;
        // With no listener the end of a held touch would never arrive, and a stale id would make
        // onTouchBegan refuse every later touch.
        m_touchId = -1;
        m_highlighted = false;
    }
}

bool Widget::shownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The point must lie in this widget's box and in that of each clipping ancestor, so a row scrolled
// out of a list cannot be hit. Each box is tested in its own node space.
bool Widget::hitTest(Vec2 worldPoint) const {
    const Size size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).contains(convertToNodeSpace(worldPoint))) return false;
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!widget || !widget->isClippingEnabled()) continue;
        const Size clip = widget->getContentSize();
        if (!Rect(0, 0, clip.width, clip.height).contains(widget->convertToNodeSpace(worldPoint))) return false;
    }
    return true;
}

void Widget::visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty) {
    if (!m_clipping || !isVisible()) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const Affine world = parentTransform * nodeToParentTransform();
    const Size size = getContentSize();
    // The clip surrounds the whole subtree, and each push needs its matching pop with the same z
    // order.
    renderer.pushClip(world.applyToRect(Rect(0, 0, size.width, size.height)), getGlobalZOrder());
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.popClip(getGlobalZOrder());
}

void Widget::interceptTouch(TouchPhase, Widget*, Touch*) {}

// Once cancelled, a press stays dark even if the finger returns, and lifting reports Cancelled, so
// no click follows. The next accepted touch resets this.
void Widget::cancelPress() {
    m_pressCancelled = true;
    setHighlighted(false);
}

// Runs from the nearest ancestor outwards, skipping nodes that are not widgets.
void Widget::propagate(TouchPhase phase, Touch* touch) {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) widget->interceptTouch(phase, this, touch);
}

// Ended is emitted only for a completed press, so the click handler runs just then, after the
// touch handler.
void Widget::emit(TouchPhase phase) {
    if (m_touchHandler) m_touchHandler(this, phase);
    if (phase == TouchPhase::Ended && m_clickHandler) m_clickHandler(this);
}

bool Widget::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is held.
    if (!m_touchEnabled || !m_enabled || m_touchId >= 0 || !shownWithAncestors()) return false;
    m_touchBegan = touch->getLocation();
    if (!hitTest(m_touchBegan)) return false;
    m_touchId = touch->getId();
    m_pressCancelled = false;
    retain();  // a handler may remove this widget
    setHighlighted(true);
    propagate(TouchPhase::Began, touch);
    emit(TouchPhase::Began);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_touchMoved = touch->getLocation();
    retain();
    propagate(TouchPhase::Moved, touch);
    // Sliding off drops the highlight and sliding back restores it, unless an ancestor cancelled
    // the press during the propagate call above.
    if (!m_pressCancelled) setHighlighted(hitTest(m_touchMoved));
    emit(TouchPhase::Moved);
    release();
}

void Widget::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_touchEnded = touch->getLocation();
    // Freed before any handler runs, so the widget already counts as released inside them.
    m_touchId = -1;
    retain();
    propagate(TouchPhase::Ended, touch);
    // Read after the ancestors had their chance to cancel, and before the next line clears the
    // highlight.
    const bool inside = m_highlighted && !m_pressCancelled;
    setHighlighted(false);
    emit(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
    release();
}

void Widget::onTouchCancelled(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_touchEnded = touch->getLocation();
    m_touchId = -1;
    retain();
    propagate(TouchPhase::Cancelled, touch);
    setHighlighted(false);
    emit(TouchPhase::Cancelled);
    release();
}

}  // namespace engine
