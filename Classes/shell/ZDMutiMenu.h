#pragma once
// A menu that several fingers can press at once (the battle controls): every finger selects the
// item under it and lifting it activates the item under the lift position.
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/Menu.h"

namespace engine {
class MenuItem;
class MultiTouchListener;
class Touch;
}  // namespace engine

class ZDMutiMenu : public engine::Menu {
public:
    static ZDMutiMenu* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void removeChild(engine::Node* child, bool cleanup = true) override;

    void addToList(engine::MenuItem* item);
    void removeFromList(engine::MenuItem* item);
    const std::list<engine::MenuItem*>& pressedItems() const { return m_pressedList; }

    ZDMutiMenu() = default;

protected:
    ~ZDMutiMenu() override;

private:
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches);
    void dropListener();

    std::list<engine::MenuItem*> m_pressedList;
    std::unordered_map<engine::MenuItem*, bool> m_pressedMap{10};
    engine::MultiTouchListener* m_multiListener = nullptr;  // retained while on screen
};
