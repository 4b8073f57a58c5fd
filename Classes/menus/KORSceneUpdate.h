#pragma once
// Buying, equipping and upgrading the items of one kind: shields, weapons or characters. The list
// on the left shows every item with its level, lock and in-use badge; the right side shows the
// selected item, its values and the price of the next step.
#include <array>
#include <optional>
#include <string>

#include "common/KORSceneBase.h"
#include "menus/KORUpgradeMode.h"

namespace engine {
class ListView;
class Widget;
enum class ListViewEvent;
}  // namespace engine

class KORProgressBar;

class KORSceneUpdate : public KORSceneBase {
public:
    static constexpr const char* kSceneName = "update";
    enum Mode {
        kModeSheild = KORUpgradeMode::kShields,
        kModeWeapon = KORUpgradeMode::kWeapons,
        kModeCharacter = KORUpgradeMode::kCharacters
    };
    enum Currency { kGold = 0, kDiamond = 1 };
    static constexpr int kMaxItems = KORUpgradeMode::kMaxItems;
    static constexpr int kMaxBars = KORUpgradeMode::kMaxBars;
    static constexpr int kStars = 5;
    static constexpr int kUpdateTag = 40;
    static constexpr int kEquipTag = 41;
    static constexpr int kBackTag = 42;
    static constexpr int kShopTag = 43;
    static constexpr int kPlayTag = 44;
    static constexpr const char* kEquipPicture = "anniu15-zhuangbeijiemian2.png";
    static constexpr const char* kBuyPicture = "anniu24-kuaijiegoumaijiemian.png";
    static constexpr const char* kGoldIcon = "tubiao22-zhuangbeijiemian2.png";
    static constexpr const char* kDiamondIcon = "tubiao25-fuhuojiemian.png";

    struct Price {
        int currency;
        int amount;
    };
    static int itemCount(int mode);
    // What buying item `id` of `mode` costs (item 0 of each kind is owned from the start).
    static Price buyingPrice(int mode, int id);

    static KORSceneUpdate* create(int mode);
    bool init(int mode);

    void initMenuLayer() override;
    void addFgLayer();

    void leftItem();
    void rightInfo();
    void rightImage();
    void rightValue();
    void fitNameBeforeStars();
    void buttomBar();

    int getCurItemUseIdByMode() const;
    int getCurItemLevelById(int id) const;
    bool getCurItemIsTopById(int id) const;
    bool getCurItemIsUnlockById(int id) const;
    void setCurItemIsUnlockById(int id, bool flag);
    int getMoneyByType(int type) const;
    void setMoneyByType(int type, int value);
    // Pays `price` in currency `type`; short of it, the diamond shop or the gold offer opens.
    bool updateCost(int type, int price);

    void updateValue();
    void updateSheildValue();
    void updateWeaponValue();
    void updateChValue();
    void updateWeaponSkill();
    void updateListViewLevel();

    void updateCallback(engine::MenuItem* sender);
    void equipCallback(engine::MenuItem* sender);
    void seletedItemEvent(engine::ListView* sender, engine::ListViewEvent event);
    void backCallback(engine::MenuItem* sender);
    void shopCallback(engine::MenuItem* sender);
    void playCallback(engine::MenuItem* sender);

    // What the scene reads of one level of an item: the bar fills and the next step's price.
    struct ItemRecord {
        int id = 0;
        int level = 0;
        int conPrice = 0;
        int conType = 0;
        std::array<float, kMaxBars> fill{};
        std::array<int, 3> skills{};
    };
    // Item `id` at 0-based `level` as the tables give it; none when they have no such record.
    std::optional<ItemRecord> itemRecord(int id, int level) const;

    int getMode() const { return m_iMode; }
    int getShownItem() const { return m_iShownItem; }
    int getShownLevel() const { return m_iShownLevel; }
    engine::ListView* getListView() const { return m_pListView; }
    engine::MenuItem* getUpdateItem() const;
    engine::MenuItem* getEquipItem() const;
    engine::MenuItem* getButton(int tag) const;
    engine::TextLabel* getPriceLabel() const { return m_pPriceLabel; }
    engine::TextLabel* getPriceCaption() const { return m_pPriceCaption; }
    engine::Sprite* getPriceIcon() const { return m_pPriceIcon; }
    engine::TextLabel* getLevelLabel() const { return m_pItemLevelLabel; }
    engine::Sprite* getInUseBadge() const { return m_pInUseBadge; }
    KORProgressBar* getBar(int index) const { return m_pBars[index]; }
    engine::Sprite* getStar(int index) const { return m_pStars[index]; }
    engine::Sprite* getSkillIcon(int index) const { return m_pSkillIcons[index]; }

    KORSceneUpdate() = default;

private:
    // The mode refresh: one algorithm on the mode's records.
    void updateModeValue();
    void showPrice(bool visible);
    void setEquipPicture(const char* picture);
    void placePrice();

    int m_iMode = 0;
    int m_iShownItem = 0;
    int m_iShownLevel = 0;
    engine::Sprite* m_pListPanel = nullptr;
    engine::ListView* m_pListView = nullptr;
    engine::Sprite* m_pInfoPanel = nullptr;
    engine::Sprite* m_pModePicture = nullptr;
    engine::Sprite* m_pItemPicture = nullptr;
    engine::Sprite* m_pInUseBadge = nullptr;
    engine::Sprite* m_pValuePanel = nullptr;
    engine::TextLabel* m_pNameLabel2 = nullptr;
    engine::TextLabel* m_pLevelCaption = nullptr;
    engine::TextLabel* m_pItemLevelLabel = nullptr;
    std::array<engine::Sprite*, kStars> m_pStars{};
    std::array<KORProgressBar*, kMaxBars> m_pBars{};
    std::array<engine::Sprite*, 3> m_pSkillIcons{};
    engine::TextLabel* m_pPriceCaption = nullptr;
    engine::Sprite* m_pPriceIcon = nullptr;
    engine::TextLabel* m_pPriceLabel = nullptr;
};
