#pragma once
// A full-screen holder of menu items. It claims a touch that begins on an enabled, visible item,
// tracks the finger across items and activates the item under the finger when it lifts.
#include <initializer_list>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

class MenuItem;
class SingleTouchListener;
class Touch;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    // The menu's own touch handling; public so that an owner can forward touches to it.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // The topmost visible, enabled item whose rectangle holds the touch, or null.
    MenuItem* getItemForTouch(const Touch* touch) const;
    MenuItem* getItemAt(Vec2 worldPoint) const;
    MenuItem* getSelectedItem() const { return m_selectedItem; }
    bool isTrackingTouch() const { return m_tracking; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The one-by-one, swallowing listener the menu registers at creation; null once removed.
    SingleTouchListener* getTouchListener() const { return m_touchListener; }
    // For menus that listen to touches their own way (several fingers at once).
    void removeTouchListener();

protected:
    ~Menu() override;

private:
    bool shownWithAncestors() const;

    SingleTouchListener* m_touchListener = nullptr;  // retained
    MenuItem* m_selectedItem = nullptr;
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
