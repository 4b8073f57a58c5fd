#pragma once
// The friends scene: the player's robot friends on one tab (each with a delete button) and a
// search on the other that draws six robots as cards to add, up to 50 friends.
#include <vector>

#include "common/KORSceneBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageMenuItem;
class ListView;
class TextInput;
enum class ListViewEvent;
}  // namespace engine
struct Robot;

class KORSceneFriend : public KORSceneBase {
public:
    static constexpr const char* kSceneName = "friends";
    static constexpr const char* kBackName = "social-back";
    static constexpr int kMineTabTag = 10;
    static constexpr int kSearchTabTag = 11;
    static constexpr int kStateIconTag = 193;
    static constexpr int kSearchDraws = 6;
    static constexpr int kFriendLimit = 50;
    static constexpr const char* kActiveTab = "anniu29-haoyoujiemian.png";
    static constexpr const char* kIdleTab = "anniu30-haoyoujiemian.png";
    static constexpr const char* kCanAddIcon = "anniu33-sousuohaoyoujiemian.png";
    static constexpr const char* kFriendIcon = "anniu34-sousuohaoyoujiemian.png";

    static KORSceneFriend* create();

    // False when a part of the screen could not be built.
    bool init() override;
    void initMenuLayer() override;

    void friendCallback(engine::MenuItem* sender);
    void searchNearCallback(engine::MenuItem* sender);
    void searchFriendCallback(engine::MenuItem* sender);
    void addFriButton(engine::Widget* sender, engine::TouchPhase phase);
    void deleteButton(engine::Widget* sender, engine::TouchPhase phase);
    void seletedMineEvent(engine::ListView* sender, engine::ListViewEvent event);
    void seletedSearchEvent(engine::ListView* sender, engine::ListViewEvent event);
    void inputCallback(engine::MenuItem* sender);
    void backCallback(engine::MenuItem* sender);
    void shopCallback(engine::MenuItem* sender);

    void listViewMineLoadData();
    engine::Widget* listViewItemMine(int index);
    engine::Widget* listViewItemSearch(int row);

    engine::ListView* getMineList() const { return m_pListMine; }
    engine::ListView* getSearchList() const { return m_pListSearch; }
    engine::MenuItem* getSearchNearItem() const { return m_pSearchNear; }
    engine::MenuItem* getSearchItem() const { return m_pSearchItem; }
    engine::ImageMenuItem* getMineTab() const { return m_pMineTab; }
    engine::ImageMenuItem* getSearchTab() const { return m_pSearchTab; }
    const std::vector<const Robot*>& getShownRobots() const { return m_vShown; }

    KORSceneFriend() = default;

private:

    void initListView();
    void initTabMenu();
    void listViewMine();
    void listViewSearch();
    void buttomBar();
    // Index in `list` of the row holding `widget`, -1 when it is in none.
    static int rowOf(engine::ListView* list, engine::Widget* widget);

    engine::Sprite* m_pPanel = nullptr;
    engine::ImageMenuItem* m_pMineTab = nullptr;
    engine::ImageMenuItem* m_pSearchTab = nullptr;
    engine::MenuItem* m_pSearchNear = nullptr;
    engine::MenuItem* m_pSearchItem = nullptr;
    engine::ListView* m_pListMine = nullptr;
    engine::ListView* m_pListSearch = nullptr;
    engine::TextInput* m_pSearchInput = nullptr;
    std::vector<const Robot*> m_vShown;
};
