#pragma once
// The base of the menu scenes with the top bar: the current character's head and name, the floor,
// and the three currencies (diamonds, gold, stamina), each with a "+" button into the shop. The
// stamina slot carries the countdown to the next point.
#include <string>

#include "common/KORLayout.h"
#include "engine/core/Scene.h"

namespace engine {
class Layer;
class Menu;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace engine

class KORTimerTTF;
class ZDBgLayer;
class ZDMenuItemImage;

class KORSceneBase : public engine::Scene {
public:
    static constexpr int kBgLayerTag = 1;
    static constexpr int kActionLayerTag = 2;
    static constexpr int kMenuLayerTag = 4;
    static constexpr const char* kShopPicture = "diban17-shangdianjiemian.png";
    // Shop tabs the "+" buttons open.
    static constexpr int kDiamondTab = 0;
    static constexpr int kGoldTab = 1;
    static constexpr int kManualTab = 3;
    static constexpr int kFloorCost = 5;

    // The head picture of character 0..4 (also the rank list's and the robot rows').
    static const char* headPicture(int character);

    bool init() override;
    // The countdown settles the time away as it enters; the labels then show the result.
    void onEnter() override;

    virtual void initBgLayer();
    virtual void initMenuLayer();
    virtual void initActionLayer();

    void topBar();
    ZDMenuItemImage* topBarItem(const std::string& iconName, const std::string& text, engine::Vec2 reference,
                                float factor, engine::TextLabel*& label, std::function<void(engine::MenuItem*)> callback);
    void loadingData();
    void updateAllValue();

    void setManualValue(int count);
    void setManualValue(const std::string& text);
    void setGoldValue(int gold);
    void setGoldValue(const std::string& text);
    void setDiamondValue(int diamonds);
    void setDiamondValue(const std::string& text);
    void setCurLevelValue();
    void setUserName(const std::string& name);
    void setHeadIcon();

    void headCallback(engine::MenuItem* sender);
    void diamondCallback(engine::MenuItem* sender);
    void goldCallback(engine::MenuItem* sender);
    void manualCallback(engine::MenuItem* sender);
    void addManualValue(KORTimerTTF* timer);

    // Bottom-left corner of the design frame in the visible area.
    static engine::Vec2 designOrigin();
    // Starting a floor from a menu costs 5 stamina (nothing with endless stamina). Short of it,
    // nothing is charged and the stamina offer opens instead: the shop's stamina tab when
    // `shopWhenShort`, else the stamina gift pack (the shop when there is none). True when paid.
    bool chargeFloorStart(bool shopWhenShort);
    // The stamina gift pack over this scene, or the shop's stamina tab when there is none.
    void openManualOffer();

    // Opens the shop over the running scene on `tab`.
    static void openShop(int tab);
    // True when an overlay (tag 999) is open on this scene.
    bool hasOverlay() const;

    engine::Layer* getActionLayer() const { return m_pActionLayer; }
    engine::Layer* getMenuLayer() const { return m_pMenuLayer; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::Sprite* getTopBar() const { return m_pTopBar; }
    engine::TextLabel* getNameLabel() const { return m_pNameLabel; }
    engine::TextLabel* getLevelLabel() const { return m_pLevelLabel; }
    engine::TextLabel* getDiamondLabel() const { return m_pDiamondLabel; }
    engine::TextLabel* getGoldLabel() const { return m_pGoldLabel; }
    engine::TextLabel* getManualLabel() const { return m_pManualLabel; }
    ZDMenuItemImage* getDiamondItem() const { return m_pDiamondItem; }
    ZDMenuItemImage* getGoldItem() const { return m_pGoldItem; }
    ZDMenuItemImage* getManualItem() const { return m_pManualItem; }
    engine::MenuItem* getHeadItem() const { return m_pHeadItem; }
    KORTimerTTF* getTimer() const { return m_pTimer; }

protected:
    KORSceneBase() = default;

    ZDBgLayer* m_pBgLayer = nullptr;
    engine::Layer* m_pActionLayer = nullptr;
    engine::Layer* m_pMenuLayer = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::Sprite* m_pTopBar = nullptr;
    engine::MenuItem* m_pHeadItem = nullptr;
    engine::TextLabel* m_pNameLabel = nullptr;
    engine::TextLabel* m_pLevelLabel = nullptr;
    engine::TextLabel* m_pDiamondLabel = nullptr;
    engine::TextLabel* m_pGoldLabel = nullptr;
    engine::TextLabel* m_pManualLabel = nullptr;
    ZDMenuItemImage* m_pDiamondItem = nullptr;
    ZDMenuItemImage* m_pGoldItem = nullptr;
    ZDMenuItemImage* m_pManualItem = nullptr;
    KORTimerTTF* m_pTimer = nullptr;
};
