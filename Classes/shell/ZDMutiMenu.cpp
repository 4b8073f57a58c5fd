/*
 * Routes batches of touches to menu items through a multi-touch listener of its own, which lives
 * from onEnter() to onExit(). A touch that begins selects the item under it and records it as
 * pressed; one that ends activates the item and takes it off the record; a cancelled one does the
 * same without activating. The list keeps the press order and the map answers quickly whether an
 * item is already in it, so both must change together. Neither retains its items.
 */
#include "shell/ZDMutiMenu.h"

#include "engine/core/InputListeners.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/platform/Log.h"

ZDMutiMenu* ZDMutiMenu::create() { return engine::makeAutoreleased<ZDMutiMenu>(); }

bool ZDMutiMenu::init() {
    if (!engine::Menu::init()) return false;
    // The one-finger listener would claim the first touch and hide it from the others.
    removeTouchListener();
    return true;
}

// Does nothing if onExit() already dropped the listener.
ZDMutiMenu::~ZDMutiMenu() { dropListener(); }

void ZDMutiMenu::onEnter() {
    engine::Menu::onEnter();
    // Entering again with a listener in place must not register a second one, or each touch would
    // count twice.
    if (m_multiListener) return;
    m_multiListener = engine::MultiTouchListener::create();
    m_multiListener->retain();
    // The handlers hold a plain pointer to this menu, so the listener must be removed before the
    // menu goes.
    m_multiListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); };
    m_multiListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); };
    m_multiListener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t) { onTouchesCancelled(t); };
    engine::Stage::instance().getInputRouter().addListener(m_multiListener, this);
}

void ZDMutiMenu::onExit() {
    dropListener();
    m_pressedList.clear();
    m_pressedMap.clear();
    engine::Menu::onExit();
}

void ZDMutiMenu::removeChild(engine::Node* child, bool cleanup) {
    // Done before the base call, which may free the child and leave a dangling pointer in the
    // list. A child that is no menu item casts to null and is ignored.
    removeFromList(dynamic_cast<engine::MenuItem*>(child));
    engine::Menu::removeChild(child, cleanup);
}

void ZDMutiMenu::dropListener() {
    if (!m_multiListener) return;
    engine::Stage::instance().getInputRouter().removeListener(m_multiListener);
    m_multiListener->release();
    m_multiListener = nullptr;
}

void ZDMutiMenu::addToList(engine::MenuItem* item) {
    // Looking up an unknown item inserts it as false, and the next line makes it true. A second
    // finger on the same item finds true, so the item is listed once.
    if (!item || m_pressedMap[item]) return;
    m_pressedMap[item] = true;
    m_pressedList.push_back(item);
}

void ZDMutiMenu::removeFromList(engine::MenuItem* item) {
    if (!item) return;
    m_pressedMap.erase(item);
    m_pressedList.remove(item);
}

void ZDMutiMenu::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!isEnabled()) return;
    for (engine::Touch* touch : touches) {
        engine::MenuItem* item = getItemForTouch(touch);
        if (!item) continue;
        item->selected();
        addToList(item);
    }
}

void ZDMutiMenu::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!isEnabled()) return;
    // An item's callback may take the menu off the screen.
    retain();
    for (engine::Touch* touch : touches) {
        engine::MenuItem* item = getItemForTouch(touch);
        if (!item) continue;
        // The callback run by activate() may remove the item from the menu, yet it is still needed
        // for removeFromList().
        item->retain();
        item->unselected();
        item->activate();
        removeFromList(item);
        item->release();
    }
    // Must stay last: this may destroy the menu.
    release();
}

void ZDMutiMenu::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    if (!isEnabled()) return;
    for (engine::Touch* touch : touches) {
        engine::MenuItem* item = getItemForTouch(touch);
        if (!item) continue;
        // Restores the look of the item but leaves its callback uncalled.
        item->unselected();
        removeFromList(item);
    }
    engine::log::write("Cancelled");
}
