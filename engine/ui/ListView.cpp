/*
 * Stacks rows from top to bottom inside an inner node and scrolls by moving that node. Touches
 * arrive either on the list itself or from widgets inside it through interceptTouch(), and both
 * paths feed beginDrag(), dragBy() and endDrag(). A release without a drag reports a selection;
 * after a drag it may start a glide or a spring back, which update() carries on frame by frame.
 * The scroll offset is shared by all of this: y is 0 at the top and grows towards the bottom, and
 * applyOffset() must follow a change to make it visible.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Touch.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Velocity samples older than this do not count for the glide after a release.
constexpr double kSampleWindow = 0.1;
// Glide speed loss per second (fraction kept per second), and the stronger loss past an end.
constexpr float kGlideFriction = 3;
// Applied as exp(-friction * dt): at 25 a tenth of a second leaves about 8% of the speed, while at
// 3 a whole second leaves about 5%.
constexpr float kOvershootFriction = 25;
// Below this speed (points per second) a glide stops.
constexpr float kStopSpeed = 10;

// A negative maximum counts as 0, because std::clamp needs its upper bound not to be below the
// lower one.
float axisClamp(float value, float maximum) { return std::clamp(value, 0.0f, std::max(0.0f, maximum)); }

}  // namespace

ListView* ListView::create() { return makeAutoreleased<ListView>(); }

bool ListView::init() {
    Widget::init();
    setAnchorPoint({0, 0});
    m_inner = Node::create();
    m_inner->setAnchorPoint({0, 0});
    addChild(m_inner);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

ListView::~ListView() {
    for (Widget* item : m_items) item->release();
}

void ListView::setDirection(ScrollDirection direction) {
    m_direction = direction;
    relayout();
}

void ListView::setGravity(ListGravity gravity) {
    m_gravity = gravity;
    relayout();
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    relayout();
}

void ListView::setContentSize(Size size) {
    Widget::setContentSize(size);
    // The inner node does not exist until init() has made it, and a size may be set before that.
    if (m_inner) relayout();
}

void ListView::pushBackItem(Widget* item) { insertItem(item, m_items.size()); }

void ListView::insertItem(Widget* item, size_t index) {
    if (!item || item->getParent()) {
        log::write("ListView: a row must be new to the tree; ignored");
        return;
    }
    index = std::min(index, m_items.size());
    // The list keeps its own reference beside the one of the inner node, so a row taken out of the
    // tree elsewhere stays valid until relayout() lets it go.
    item->retain();
    m_items.insert(m_items.begin() + static_cast<long>(index), item);
    m_inner->addChild(item);
    // The selection follows its row: with row 2 selected, an insert at 2 makes it 3. With nothing
    // selected, -1 stays below any index.
    if (m_selected >= static_cast<int>(index)) ++m_selected;
    relayout();
}

void ListView::removeItem(size_t index) {
    if (index >= m_items.size()) return;
    Widget* item = m_items[index];
    m_items.erase(m_items.begin() + static_cast<long>(index));
    if (m_selected == static_cast<int>(index))
        m_selected = -1;
    else if (m_selected > static_cast<int>(index))
        --m_selected;
    // A row that goes while a finger holds it never sends its end: drop the drag.
    for (Node* node = m_dragHolder; m_dragTouch >= 0 && node; node = node->getParent())
        if (node == item) {
            m_dragTouch = -1;
            m_dragging = false;
            m_dragHolder = nullptr;
        }
    // The row may have been moved out of the inner node already, in which case there is no child
    // to remove.
    if (item->getParent() == m_inner) m_inner->removeChild(item, true);
    item->release();
    relayout();
}

void ListView::removeLastItem() {
    if (!m_items.empty()) removeItem(m_items.size() - 1);
}

void ListView::removeAllItems() {
    while (!m_items.empty()) removeItem(m_items.size() - 1);
    m_selected = -1;
}

int ListView::getIndex(const Widget* item) const {
    auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

// Measures the rows, sizes the inner node and places the rows from its top edge down. Three rows
// 40 high with a margin of 10 total 140; in a view 100 high their tops lie at 140, 90 and 40, and
// the list can scroll by 40.
void ListView::relayout() {
    if (!m_inner) return;
    // Rows removed behind the list's back are dropped.
    for (size_t i = m_items.size(); i-- > 0;)
        if (m_items[i]->getParent() != m_inner) {
            m_items[i]->release();
            m_items.erase(m_items.begin() + static_cast<long>(i));
        }

    const Size view = getContentSize();
    float total = 0, widest = 0;
    for (const Widget* item : m_items) {
        const Size size = item->getContentSize();
        total += size.height * std::fabs(item->getScaleY());
        widest = std::max(widest, size.width * std::fabs(item->getScaleX()));
    }
    if (!m_items.empty()) total += m_margin * static_cast<float>(m_items.size() - 1);
    // The inner node is at least as large as the view, so a short list still starts at the top
    // edge.
    m_innerSize = {m_direction == ScrollDirection::Both ? std::max(view.width, widest) : view.width,
                   std::max(view.height, total)};
    m_inner->setContentSize(m_innerSize);

    float top = m_innerSize.height;
    for (Widget* item : m_items) {
        const Size content = item->getContentSize();
        const float w = content.width * std::fabs(item->getScaleX()), h = content.height * std::fabs(item->getScaleY());
        // Positions refer to the anchor point, so each row's anchor share of its scaled size is
        // added to the wanted left and bottom edges. A row that ignores its anchor is placed by
        // its corner.
        const Vec2 anchor = item->isIgnoreAnchorForPosition() ? Vec2{} : item->getAnchorPoint();
        float x = w * anchor.x;
        if (m_gravity == ListGravity::CenterHorizontal) x = (m_innerSize.width - w) * 0.5f + w * anchor.x;
        if (m_gravity == ListGravity::Right) x = m_innerSize.width - w + w * anchor.x;
        item->setPosition(x, top - h + h * anchor.y);
        top -= h + m_margin;
    }
    // During a drag the offset may lie past an end on purpose; clamping it would make the content
    // jump under the finger.
    if (!m_dragging) m_scroll = clampOffset(m_scroll);
    applyOffset();
}

Vec2 ListView::getMaxScrollOffset() const {
    const Size view = getContentSize();
    return {std::max(0.0f, m_innerSize.width - view.width), std::max(0.0f, m_innerSize.height - view.height)};
}

Vec2 ListView::clampOffset(Vec2 offset) const {
    const Vec2 most = getMaxScrollOffset();
    return {m_direction == ScrollDirection::Both ? axisClamp(offset.x, most.x) : 0, axisClamp(offset.y, most.y)};
}

bool ListView::outOfBounds() const { return !(clampOffset(m_scroll) == m_scroll); }

void ListView::applyOffset() {
    if (m_direction != ScrollDirection::Both) m_scroll.x = 0;
    // At offset 0 the tops of view and inner node coincide. With a view of 100 and an inner height
    // of 300 that puts the inner node at y -200, and the largest offset, 200, brings it to 0.
    m_inner->setPosition(-m_scroll.x, getContentSize().height - m_innerSize.height + m_scroll.y);
}

void ListView::jumpToOffset(Vec2 offset) {
    m_autoScrolling = m_coasting = false;
    m_scroll = clampOffset(offset);
    applyOffset();
}

void ListView::jumpToTop() { jumpToOffset({m_scroll.x, 0}); }

void ListView::jumpToBottom() { jumpToOffset({m_scroll.x, getMaxScrollOffset().y}); }

void ListView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll({m_scroll.x, getMaxScrollOffset().y}, seconds, attenuated);
}

void ListView::scrollToTop(float seconds, bool attenuated) { startAutoScroll({m_scroll.x, 0}, seconds, attenuated); }

void ListView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    m_coasting = false;
    // No duration means a plain jump, which also keeps update() from dividing by zero.
    if (seconds <= 0) {
        jumpToOffset(target);
        return;
    }
    m_autoScrolling = true;
    m_autoFrom = m_scroll;
    m_autoTo = target;
    m_autoSeconds = seconds;
    m_autoElapsed = 0;
    m_autoAttenuated = attenuated;
}

bool ListView::isScrolling() const { return m_dragging || m_coasting || m_autoScrolling; }

void ListView::fire(ListViewEvent event) {
    if (!m_itemHandler) return;
    // The handler may drop the last outside reference to the list, so it is held until the call
    // returns.
    retain();
    m_itemHandler(this, event);
    release();
}

int ListView::rowAt(Vec2 worldPoint) const {
    const Vec2 local = m_inner->convertToNodeSpace(worldPoint);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->getBoundingBox().contains(local)) return static_cast<int>(i);
    return -1;
}

// Converts a movement rather than a point: subtracting the converted origin cancels the list's
// position and leaves its scale and rotation.
Vec2 ListView::localDelta(Vec2 worldDelta) const {
    const Vec2 origin = convertToNodeSpace({0, 0});
    return convertToNodeSpace(worldDelta) - origin;
}

void ListView::beginDrag(Touch* touch, int row, Widget* holder) {
    // One finger drives the list at a time; further ones are ignored until it ends.
    if (m_dragTouch >= 0) return;
    m_dragTouch = touch->getId();
    m_dragHolder = holder;
    m_dragStart = touch->getLocation();
    m_dragging = false;
    m_coasting = false;
    m_autoScrolling = false;
    m_samples.clear();
    if (row >= 0) {
        m_selected = row;
        fire(ListViewEvent::SelectionStarted);
    }
}

void ListView::dragBy(Touch* touch, Widget* holder) {
    if (touch->getId() != m_dragTouch) return;
    if (!m_dragging) {
        // Distance is measured from where the finger went down, so small jitter remains a tap
        // however many moves it takes.
        if (touch->getLocation().distanceTo(m_dragStart) <= kDragThreshold) return;
        m_dragging = true;
        // Once the list scrolls, the widget under the finger must no longer treat the touch as a
        // press.
        if (holder != this) holder->cancelPress();
    }
    const Vec2 finger = localDelta(touch->getDelta());
    // The signs differ because the inner node moves by minus x but plus y of the offset; either
    // way the content follows the finger.
    Vec2 step{m_direction == ScrollDirection::Both ? -finger.x : 0, finger.y};
    if (m_bounce) {
        // Past an end the content follows the finger at half speed.
        const Vec2 next = m_scroll + step;
        const Vec2 clamped = clampOffset(next);
        // The whole step is halved if it would end outside: at offset 38 of 40, a step of 6
        // becomes 3 and gives 41.
        if (next.x != clamped.x) step.x *= 0.5f;
        if (next.y != clamped.y) step.y *= 0.5f;
        m_scroll = m_scroll + step;
    } else {
        m_scroll = clampOffset(m_scroll + step);
    }
    applyOffset();
    m_samples.push_back({m_clock, step});
}

void ListView::endDrag(bool cancelled) {
    if (m_dragTouch < 0) return;
    const bool dragged = m_dragging;
    // The drag state is cleared before the handler can run, so a handler sees the list as no
    // longer dragged.
    m_dragTouch = -1;
    m_dragHolder = nullptr;
    m_dragging = false;
    if (dragged) {
        Vec2 moved;
        double oldest = m_clock;
        for (const Sample& sample : m_samples)
            if (m_clock - sample.time <= kSampleWindow) {
                moved = moved + sample.delta;
                oldest = std::min(oldest, sample.time);
            }
        // The floor of one 60th of a second avoids dividing by almost nothing when the samples
        // share a frame. Moves adding up to 30 points since 0.05 s ago give 600 points per second;
        // a finger that rested longer than the window gives none.
        const float span = static_cast<float>(std::max(m_clock - oldest, 1.0 / 60));
        m_velocity = moved * (1 / span);
        m_samples.clear();
        if (m_inertia && m_velocity.length() > kStopSpeed)
            m_coasting = true;
        else if (outOfBounds())
            startAutoScroll(clampOffset(m_scroll), kBounceBackSeconds, true);
        return;
    }
    // Reached only when the finger never passed the drag threshold; a scroll or a cancelled touch
    // does not end in a selection.
    if (!cancelled) fire(ListViewEvent::SelectionEnded);
}

void ListView::interceptTouch(TouchPhase phase, Widget* sender, Touch* touch) {
    if (!isTouchEnabled()) return;
    switch (phase) {
        case TouchPhase::Began: {
            int row = -1;
            // Climbs from the touched widget to the ancestor directly under the inner node, which
            // is the row; the index stays -1 when there is none.
            for (Node* node = sender; node && node != this; node = node->getParent())
                if (node->getParent() == m_inner) row = getIndex(static_cast<Widget*>(node));
            beginDrag(touch, row, sender);
            break;
        }
        case TouchPhase::Moved: dragBy(touch, sender); break;
        case TouchPhase::Ended:
            if (touch->getId() == m_dragTouch) endDrag(false);
            break;
        case TouchPhase::Cancelled:
            if (touch->getId() == m_dragTouch) endDrag(true);
            break;
    }
}

bool ListView::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    beginDrag(touch, rowAt(touch->getLocation()), this);
    return true;
}

void ListView::onTouchMoved(Touch* touch) {
    if (touch->getId() != heldTouchId()) return;
    Widget::onTouchMoved(touch);
    dragBy(touch, this);
}

void ListView::onTouchEnded(Touch* touch) {
    if (touch->getId() != heldTouchId()) return;
    // endDrag() can run the handler, and the base class call after it still needs a living list.
    retain();
    endDrag(false);
    Widget::onTouchEnded(touch);
    release();
}

void ListView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != heldTouchId()) return;
    endDrag(true);
    Widget::onTouchCancelled(touch);
}

void ListView::update(float dt) {
    // The clock runs in idle frames too, because drag samples are timed with it.
    m_clock += dt;
    if (m_autoScrolling) {
        m_autoElapsed += dt;
        // Float frame steps may land a hair short of the end; that counts as the end.
        const float t = m_autoElapsed + 1e-4f >= m_autoSeconds ? 1.0f : m_autoElapsed / m_autoSeconds;
        // The eased curve starts fast and slows down: at half the time it has covered 0.875 of the
        // way.
        const float eased = m_autoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        m_scroll = t >= 1 ? m_autoTo : m_autoFrom + (m_autoTo - m_autoFrom) * eased;
        applyOffset();
        if (t >= 1) m_autoScrolling = false;
        return;
    }
    if (!m_coasting) return;
    m_scroll = m_scroll + m_velocity * dt;
    if (!m_bounce) {
        const Vec2 clamped = clampOffset(m_scroll);
        // Only the axis that reached its end stops; the other glides on.
        if (clamped.x != m_scroll.x) m_velocity.x = 0;
        if (clamped.y != m_scroll.y) m_velocity.y = 0;
        m_scroll = clamped;
    }
    const float friction = outOfBounds() ? kOvershootFriction : kGlideFriction;
    // The exponential makes the slowdown depend on elapsed time, not on the number of frames.
    m_velocity = m_velocity * std::exp(-friction * dt);
    applyOffset();
    if (m_velocity.length() < kStopSpeed) {
        m_coasting = false;
        // A glide that dies past an end hands over to a timed scroll back to the nearest valid
        // offset.
        if (outOfBounds()) startAutoScroll(clampOffset(m_scroll), kBounceBackSeconds, true);
    }
}

}  // namespace engine
