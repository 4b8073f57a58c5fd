#pragma once
// The hub between floors: under the top bar a rank list of the player and the robot friends by
// the floor they reached (each friend row sends a daily gift), the current character with the
// upgrade buttons, and the play button that starts the floor for 5 stamina.
#include <vector>

#include "common/KORSceneBase.h"
#include "net/qSlotSignal.h"
#include "profile/Robot.h"

namespace engine {
class ListView;
class Widget;
enum class ListViewEvent;
enum class TouchPhase;
}  // namespace engine

class KORSceneEquip : public KORSceneBase, public qslot::has_slots<qslot::multi_threaded_local> {
public:
    static constexpr const char* kSceneName = "equip";
    static constexpr int kStartCost = 5;
    static constexpr int kGiftCost = 1;
    static constexpr unsigned kHelloMessage = 20007;
    static constexpr uint8_t kOwnId = 255;
    // Parts of a rank row.
    static constexpr int kRowBgTag = 234;
    static constexpr int kRowGiftTag = 244;
    static constexpr int kRowNameTag = 254;
    static constexpr int kRowFloorTag = 264;
    static constexpr int kRowHeadTag = 274;
    // The upgrade buttons: their tag is the upgrade scene's mode.
    static constexpr int kShieldTag = 0;
    static constexpr int kWeaponTag = 1;
    static constexpr int kCharacterTag = 2;
    static constexpr int kPlayTag = 30;
    static constexpr int kBackTag = 31;
    static constexpr int kMessageTag = 32;
    static constexpr int kFriendTag = 33;
    static constexpr int kShopTag = 34;
    static constexpr const char* kOwnGiftPicture = "anniu11-zhuangbeijiemian.png";
    static constexpr const char* kSentGiftPicture = "anniu10-zhuangbeijiemian.png";
    static constexpr const char* kGiftPicture = "anniu12-zhuangbeijiemian.png";

    static KORSceneEquip* create();
    bool init() override;

    void initMenuLayer() override;
    void onEnter() override;
    void onExit() override;

    void leftRankList();
    void initRankList();
    engine::Widget* rankListItem(int index);
    void rightCharacter();
    void buttomBar();
    void midWeaponSheild();

    // Ignores every message.
    void slot(unsigned message, void* payload);

    void backCallback(engine::MenuItem* sender);
    void messageCallback(engine::MenuItem* sender);
    void friendCallback(engine::MenuItem* sender);
    void shopCallback(engine::MenuItem* sender);
    void equipCallback(engine::MenuItem* sender);
    void playCallback(engine::MenuItem* sender);
    void giftButton(engine::Widget* sender, engine::TouchPhase phase);
    void rankListItemEvent(engine::ListView* sender, engine::ListViewEvent event);

    // The player's own row, refilled whenever the list is built.
    static const Robot& ownEntry();
    const std::vector<const Robot*>& getRankEntries() const { return m_rankEntries; }
    engine::ListView* getRankList() const { return m_pRankList; }
    engine::MenuItem* getButton(int tag) const;

    KORSceneEquip() = default;

private:
    engine::Sprite* m_pLeftPanel = nullptr;
    engine::Sprite* m_pRightPanel = nullptr;
    engine::Sprite* m_pBottomBar = nullptr;
    engine::ListView* m_pRankList = nullptr;
    std::vector<const Robot*> m_rankEntries;
};
