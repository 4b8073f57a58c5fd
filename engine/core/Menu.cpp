/*
 * Follows one finger at a time across the menu's items. A swallowing listener, registered during
 * init, forwards touches to the onTouch methods, which share m_tracking and m_selectedItem: a
 * begin on an item sets both, moves change the selected item, and the lift activates the item
 * found under it. Leaving the scene in between drops the selection without activating anything.
 */
#include "engine/core/Menu.h"

#include "engine/core/InputListeners.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"

namespace engine {

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(items); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithItems(items)) {
        menu->release();
        return nullptr;
    }
    return autoreleased(menu);
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items)
        if (item) addChild(item);

    m_touchListener = SingleTouchListener::create();
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(true);
    // The handlers hold a plain pointer to the menu, and the router keeps its own reference to the
    // listener. The destructor therefore has to unregister it, or it could outlive the menu and
    // call into it.
    m_touchListener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    m_touchListener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    m_touchListener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    m_touchListener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    Stage::instance().getInputRouter().addListener(m_touchListener, this);
    return true;
}

Menu::~Menu() {
    if (m_touchListener) {
        Stage::instance().getInputRouter().removeListener(m_touchListener);
        m_touchListener->release();
    }
}

void Menu::removeTouchListener() {
    if (!m_touchListener) return;
    Stage::instance().getInputRouter().removeListener(m_touchListener);
    m_touchListener->release();
    m_touchListener = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // m_selectedItem holds no reference, so it is cleared before the child can be destroyed.
    if (child == m_selectedItem) m_selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    if (m_tracking) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        m_tracking = false;
    }
    Layer::onExit();
}

bool Menu::shownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Children are stored in draw order, so walking backwards finds the topmost item first. The
    // point is tested in the item's own space, which accounts for its rotation and scale and those
    // of its ancestors.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).contains(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
    return touch ? getItemAt(touch->getLocation()) : nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked. Visibility is checked here too because an
    // owner may forward touches directly, without the router's own check.
    if (m_tracking || !m_enabled || !shownWithAncestors()) return false;
    m_selectedItem = getItemForTouch(touch);
    if (!m_selectedItem) return false;
    m_tracking = true;
    m_selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_tracking) return;
    // Null when the finger is off all items. Tracking goes on, so sliding back onto an item
    // selects it again.
    MenuItem* current = getItemForTouch(touch);
    if (current == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!m_tracking) return;
    // Activating an item may remove the menu, so it holds a reference to itself until the end.
    retain();
    // The item under the lift decides (the last move may not have been reported, and an item
    // disabled while held no longer counts).
    MenuItem* item = getItemForTouch(touch);
    if (m_selectedItem && m_selectedItem != item) m_selectedItem->unselected();
    m_selectedItem = item;
    // Cleared before the callback runs, so that a callback which takes the menu off the scene
    // finds no touch in progress in onExit.
    m_tracking = false;
    if (item) {
        // Keeps the item alive from unselected through activate, even if one of them removes it
        // from the menu.
        item->retain();
        item->unselected();
        item->activate();
        item->release();
    }
    release();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (!m_tracking) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_tracking = false;
}

}  // namespace engine
