#pragma once
// The messages scene: the robots' friend requests and stamina gifts of the day, each answered by
// ignoring or accepting it.
#include "common/KORSceneBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class ListView;
enum class ListViewEvent;
}  // namespace engine

class KORSceneMessage : public KORSceneBase {
public:
    static constexpr int kRequest = 1;
    static constexpr int kGift = 2;
    // Names the built-in player finds the scene and its buttons by.
    static constexpr const char* kSceneName = "messages";
    static constexpr const char* kAcceptGiftName = "message-accept-gift";
    static constexpr const char* kAcceptRequestName = "message-accept-request";
    static constexpr const char* kIgnoreName = "message-ignore";
    static constexpr const char* kBackName = "social-back";

    static KORSceneMessage* create();

    bool init() override;
    void initMenuLayer() override;

    void seletedSysEvent(engine::ListView* sender, engine::ListViewEvent event);
    void leftSysButton(engine::Widget* sender, engine::TouchPhase phase);
    void rightSysButton(engine::Widget* sender, engine::TouchPhase phase);
    void backCallback(engine::MenuItem* sender);
    void shopCallback(engine::MenuItem* sender);

    void listViewMsgS();
    engine::Widget* listViewMsgSItem(int robotId, int kind);

    engine::ListView* getList() const { return m_pList; }
    // "No messages" in the panel while the list is empty.
    engine::Node* getEmptyNote() const { return m_pEmptyNote; }

    KORSceneMessage() = default;

private:
    void initListView();
    void buttomBar();
    // The row holding `widget`, -1 when it is in none.
    int rowOf(engine::Widget* widget) const;

    engine::Sprite* m_pPanel = nullptr;
    engine::ListView* m_pList = nullptr;
    engine::Node* m_pEmptyNote = nullptr;
    void showEmptyNote();
};
