#pragma once
// The scene one floor is played in: the lift cabin with the player, the shield fighter and the
// monsters, the fire, shield, pause and tool buttons, the life, clip, shield and gold displays and
// the floor caption. It runs the per-frame battle step, pauses everything for overlays, and ends
// the floor: the win and the lift going up, the revive offer, the loss and the lift going down.
#include <array>
#include <string>

#include "battle/KORBattleHud.h"
#include "battle/KORFloorChange.h"
#include "common/KORBattleView.h"
#include "common/KORLayout.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

namespace engine {
class GlyphLabel;
class Layer;
class MenuItem;
class ProgressMeter;
class Sprite;
class TextLabel;
}  // namespace engine
class KORHitCue;
class KORPlayer;
class KORShield;
class KORShieldButton;
class KORWeaponButton;
class ZDBgLayer;
class ZDEncrypt;
class ZDFgLayer;
class ZDMenuItemImage;
class ZDMutiMenu;

class KORSceneGame : public engine::Scene, public KORBattleView {
public:
    static constexpr int kFingerTag = 444;
    static constexpr int kCountLabelTag = 11;
    static constexpr int kHealBlinkTag = 99;
    static constexpr int kMaxChapter = 98;
    static constexpr const char* kScheduleKey = "game_schedule";

    // Names the built-in player and the tests find the controls by.
    static constexpr const char* kSceneName = "battle";
    static constexpr const char* kPauseName = "pause";
    static constexpr const char* kFireName = "fire";
    static constexpr const char* kShieldName = "shield";
    static constexpr const char* kMonsterName = "monster";
    // "tool0" .. "tool3" by tool id.
    static std::string toolName(int toolId);

    // A new battle on the profile's current floor; null when it cannot be built.
    static KORSceneGame* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // --- The fight's calls -----------------------------------------------------
    void pauseAllSchedule() override;
    void resumeAllSchedule() override;
    void updateCurHealBar() override;
    void updateGoldLabel(engine::Vec2 point, int gold) override;
    void addMonsterDeadAfter(engine::Vec2 point, bool boss) override;
    void addFgRebornLayer() override;
    void addFingerAtBomb() override;
    void addBulletOffer(bool bulletOffer) override;
    void setWeaponPercentage(float percent) override;
    void blinkWeaponButton() override;
    void runWeaponFresh(float seconds) override;

    // --- Tools -------------------------------------------------------------------
    ZDMenuItemImage* toolItem(const std::string& normal, const std::string& disabled, engine::Vec2 point,
                              float shift, engine::MenuItem::Callback callback);
    // Spends one of the tool, or (none left) opens its offer; true when one was spent.
    bool useTool(engine::MenuItem* item, int toolId);
    void updateToolCnt(engine::MenuItem* item, int toolId);
    void updateAllToolCnt();
    void updateToolAndGold() override;
    void fullBullet() override;
    void rebornBomb(float delay);
    void useBomb(engine::Vec2 point);

    // --- Floor end ---------------------------------------------------------------
    void passShow();
    void showPassAfter();
    void gamePassFls() override;
    void passChapter();
    void failChapter() override;
    void rebornPlayer(bool bombs) override;
    void restartGame() override;
    void runPassFls(bool win);

    // --- What tests and the built-in player read ----------------------------------
    int getChapter() const { return m_iChapter; }
    bool getIsOver() const { return m_bIsOver; }
    // Won or lost: nothing the player presses changes the floor any more.
    bool isDecided() const override { return m_bDecided; }
    float getElapsed() const { return m_fElapsed; }
    int getGoldShown() const { return m_iGoldShown; }
    int getMonstersLeft() const { return m_iMonstersLeft; }
    int getPendingGold() const { return m_iPendingGold; }
    KORPlayer* getPlayer() const { return m_pPlayer; }
    KORShield* getShield() const { return m_pShield; }
    KORWeaponButton* getWeaponButton() const { return m_pWeaponButton; }
    KORShieldButton* getShieldButton() const { return m_pShieldButton; }
    ZDMenuItemImage* getPauseButton() const { return m_pPauseButton; }
    ZDMenuItemImage* getToolButton(int toolId) const;
    ZDMutiMenu* getButtonMenu() const { return m_pButtonMenu; }
    engine::Menu* getToolMenu() const { return m_pToolMenu; }
    engine::Layer* getActionLayer() const { return m_pActionLayer; }
    engine::Layer* getFgLayer() const { return m_pFgLayer; }
    engine::ProgressMeter* getLifeBar() const { return m_hud.lifeBar(); }
    engine::ProgressMeter* getClipBar() const { return m_hud.clipBar(); }
    engine::ProgressMeter* getShieldBar() const { return m_hud.shieldBar(); }
    engine::ProgressMeter* getMonsterBar() const { return m_pMonsterBar; }
    engine::GlyphLabel* getGoldLabel() const { return m_hud.goldLabel(); }
    engine::TextLabel* getLevelLabel() const { return m_pLevelLabel; }
    KORHitCue* getHitCue() const { return m_pHitCue; }
    const std::array<engine::Sprite*, KORFloorChange::kBoardCount>& getPassBoards() const {
        return m_floorChange.boards();
    }

    KORSceneGame() = default;

private:
    void initBgLayer();
    void initTouchLayer();
    void initActionLayer();
    void initMenuLayer();
    void initFgLayer();
    void initGiftLayer();
    void initEnemyQueue();
    void showChapterInfo();
    void hideChapterInfo();
    void initPassBoards();

    void gameSchedule(float dt);
    void pauseCallback(engine::MenuItem* sender);
    void smallHealCallback(engine::MenuItem* sender);
    void bigHealCallback(engine::MenuItem* sender);
    void freezeCallback(engine::MenuItem* sender);
    void bombCallback(engine::MenuItem* sender);
    // Tools and pause answer only while the floor is open and the player stands.
    bool canUseControls() const;
    void addOtherFreeGift();
    // Adds `overlay` at z-order 999 (tag 999) and pauses the battle; false without one.
    bool showOverlay(ZDFgLayer* overlay);
    void coinArrived(engine::Node* coin, int gold);

    void hiddenBottomBoard();
    void showBottomBoard();
    void hiddenPassBoard();
    void showPassBoard(bool win);
    void removeFingerAtBomb();
    void passChapterCB();
    void failShow();
    void runPassFlsCB();
    // The remaining monsters (and what they threw) leave the screen.
    void clearAllEnemyList();
    void showEndPicture(const char* frame, bool thenPassAfter);
    void blinkHealButton(ZDMenuItemImage* item);

    int m_iChapter = 0;
    ZDBgLayer* m_pBgLayer = nullptr;
    engine::Layer* m_pActionLayer = nullptr;
    engine::Layer* m_pTouchLayer = nullptr;
    engine::Layer* m_pMenuLayer = nullptr;
    engine::Layer* m_pFgLayer = nullptr;
    ZDMutiMenu* m_pButtonMenu = nullptr;
    engine::Menu* m_pToolMenu = nullptr;
    KORPlayer* m_pPlayer = nullptr;
    KORShield* m_pShield = nullptr;
    KORWeaponButton* m_pWeaponButton = nullptr;
    KORShieldButton* m_pShieldButton = nullptr;
    ZDMenuItemImage* m_pPauseButton = nullptr;
    KORHitCue* m_pHitCue = nullptr;
    ZDEncrypt* m_pProfile = nullptr;
    bool m_bIsOver = false;
    bool m_bDecided = false;
    bool m_bWon = false;
    float m_fElapsed = 0;
    engine::ProgressMeter* m_pMonsterBar = nullptr;
    KORBattleHud m_hud;
    int m_iGoldShown = 0;
    int m_iMonstersLeft = 0;
    // Gold of the coins still flying to the counter; credited when the scene leaves early.
    int m_iPendingGold = 0;
    KORFloorChange m_floorChange;
    ZDMenuItemImage* m_pSmallHealItem = nullptr;
    ZDMenuItemImage* m_pBigHealItem = nullptr;
    ZDMenuItemImage* m_pBombItem = nullptr;
    ZDMenuItemImage* m_pFreezeItem = nullptr;
    engine::TextLabel* m_pLevelLabel = nullptr;
    engine::TextLabel* m_pPassCountLabel = nullptr;
    engine::Sprite* m_pTipImage = nullptr;
};
