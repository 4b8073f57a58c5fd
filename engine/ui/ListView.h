#pragma once
// A scrolling list of widgets stacked top to bottom. Dragging scrolls it (vertically, or in both
// directions when the rows are wider than the view), with optional inertia after the release and
// an elastic bounce past the ends. A touch that begins on a row selects that row: the handler
// hears SelectionStarted at once and SelectionEnded when the finger lifts without having dragged.
// Rows outside the view are cut off and cannot be touched.
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

enum class ScrollDirection { Vertical, Both };
// Where rows narrower than the list sit.
enum class ListGravity { Left, CenterHorizontal, Right };
enum class ListViewEvent { SelectionStarted, SelectionEnded };

class ListView : public Widget {
public:
    using ItemHandler = std::function<void(ListView* sender, ListViewEvent event)>;

    // Drag distance (points) after which a touch is a scroll and no longer a press.
    static constexpr float kDragThreshold = 7;
    // Seconds the ends take to spring back after a bounce.
    static constexpr float kBounceBackSeconds = 0.3f;

    static ListView* create();
    bool init() override;

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return m_direction; }
    void setGravity(ListGravity gravity);
    ListGravity getGravity() const { return m_gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setBounceEnabled(bool on) { m_bounce = on; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool on) { m_inertia = on; }
    bool isInertiaScrollEnabled() const { return m_inertia; }
    using Widget::setClippingEnabled;

    // --- Rows ---------------------------------------------------------------
    // A row joins only if it has no parent yet (else it is logged and ignored).
    void pushBackItem(Widget* item);
    void insertItem(Widget* item, size_t index);
    // Out-of-range indices are ignored.
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return m_items; }
    Widget* getItem(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    // -1 when the widget is no row of this list.
    int getIndex(const Widget* item) const;
    // The row of the last touch, -1 before any (and after that row is removed).
    int getCurSelectedIndex() const { return m_selected; }
    void setItemHandler(ItemHandler handler) { m_itemHandler = std::move(handler); }
    // Stacks the rows again (after a row changed its size).
    void refreshView() { relayout(); }

    // --- Scrolling ------------------------------------------------------------
    // How far the content is scrolled: x from its left edge, y down from its top edge.
    Vec2 getScrollOffset() const { return m_scroll; }
    Vec2 getMaxScrollOffset() const;
    Size getInnerSize() const { return m_innerSize; }
    Node* getInnerContainer() const { return m_inner; }
    // Moves the content at once (clamped to the ends).
    void jumpToOffset(Vec2 offset);
    void jumpToTop();
    void jumpToBottom();
    // Glides to the end over `seconds`; with `attenuated` it slows down towards the end.
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToTop(float seconds, bool attenuated = true);
    bool isScrolling() const;

    void interceptTouch(TouchPhase phase, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void setContentSize(Size size) override;
    void update(float dt) override;

    ListView() = default;

protected:
    ~ListView() override;

private:
    struct Sample {
        double time;
        Vec2 delta;
    };

    void relayout();
    void applyOffset();
    Vec2 clampOffset(Vec2 offset) const;
    bool outOfBounds() const;
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    void beginDrag(Touch* touch, int row, Widget* holder);
    void dragBy(Touch* touch, Widget* holder);
    void endDrag(bool cancelled);
    void fire(ListViewEvent event);
    // Index of the row whose bounding box holds the world point, -1 if none.
    int rowAt(Vec2 worldPoint) const;
    // A touch delta in world space expressed in the list's own axes.
    Vec2 localDelta(Vec2 worldDelta) const;

    Node* m_inner = nullptr;       // child; holds the rows
    std::vector<Widget*> m_items;  // children of m_inner
    ScrollDirection m_direction = ScrollDirection::Vertical;
    ListGravity m_gravity = ListGravity::CenterHorizontal;
    float m_margin = 0;
    bool m_bounce = false;
    bool m_inertia = true;
    int m_selected = -1;
    ItemHandler m_itemHandler;

    Size m_innerSize;
    Vec2 m_scroll;

    // The touch being followed (own or a row's).
    int m_dragTouch = -1;
    Widget* m_dragHolder = nullptr;  // not retained; cleared when its row goes
    bool m_dragging = false;
    Vec2 m_dragStart;
    std::vector<Sample> m_samples;
    double m_clock = 0;

    Vec2 m_velocity;
    bool m_coasting = false;

    bool m_autoScrolling = false;
    Vec2 m_autoFrom, m_autoTo;
    float m_autoSeconds = 0, m_autoElapsed = 0;
    bool m_autoAttenuated = true;
};

}  // namespace engine
