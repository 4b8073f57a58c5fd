#pragma once
// A stand-in battle scene: the player, the shield and the current floor's monsters placed as the
// battle scene places them, the battle step every frame, and every call the fight makes on its
// view recorded. BattleTest wraps it with a harness, the real atlases and a fresh profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "common/KORBattleView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

class KOREnemy;
class KORPlayer;
class KORShield;

struct ViewCalls {
    int pause = 0;
    int resume = 0;
    int healBar = 0;
    std::vector<std::pair<engine::Vec2, int>> gold;
    std::vector<std::pair<engine::Vec2, bool>> remains;
    int reborn = 0;
    int fingerAtBomb = 0;
    std::vector<bool> offers;  // true: the clip offer
    float weaponPercent = -1;
    int weaponBlinks = 0;
    std::vector<float> weaponFresh;
};

class BattleFixtureScene : public engine::Scene, public KORBattleView {
public:
    // withMonsters false: no floor at all (no monsters, no battle step).
    static BattleFixtureScene* create(bool withMonsters = true);
    bool init(bool withMonsters);

    void pauseAllSchedule() override;
    void resumeAllSchedule() override;
    void updateCurHealBar() override { ++calls.healBar; }
    void updateGoldLabel(engine::Vec2 point, int gold) override { calls.gold.emplace_back(point, gold); }
    void addMonsterDeadAfter(engine::Vec2 point, bool boss) override { calls.remains.emplace_back(point, boss); }
    void addFgRebornLayer() override { ++calls.reborn; }
    void addFingerAtBomb() override { ++calls.fingerAtBomb; }
    void addBulletOffer(bool bulletOffer) override;
    void setWeaponPercentage(float percent) override { calls.weaponPercent = percent; }
    void blinkWeaponButton() override { ++calls.weaponBlinks; }
    void runWeaponFresh(float seconds) override { calls.weaponFresh.push_back(seconds); }

    // Places the spawner's monsters on the action layer as a new floor does.
    void initEnemyQueue();

    engine::Layer* actionLayer = nullptr;
    KORPlayer* player = nullptr;
    KORShield* shield = nullptr;
    ViewCalls calls;
    bool isOver = false;
    int wonAtFrame = -1;
    int frames = 0;

private:
    void gameSchedule(float dt);
};

// Design offsets of the play area in the running window.
double playOx();
double playOy();

class BattleTest : public ::testing::Test {
protected:
    explicit BattleTest(qmtest::HarnessOptions options = {});
    ~BattleTest() override;

    // Runs a fixture scene for the profile's floor (set it first) and returns it.
    BattleFixtureScene* startBattle(bool withMonsters = true);
    // Replaces one scrambled data table for the rest of the test (an extra asset folder in front).
    void overrideTable(const std::string& file, const std::string& xml);
    // A gate table whose current floor is one wave (appear 0, contin 0) of the given groups:
    // "<m mid=... quan=... paramA=... paramB=.../>" elements.
    void overrideFirstFloor(const std::string& groups, int waveNo = 1);
    // The live monsters, in list order.
    static std::vector<KOREnemy*> monsters();

    std::string m_tableFolder;
    qmtest::Harness h;
};
