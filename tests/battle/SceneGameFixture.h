#pragma once
// The real battle scene on a fresh profile (the real atlases, texts and tables), with the
// analytics events it sends kept in order.
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/KORSceneGame.h"

class KOREnemy;

class SceneGameTest : public BattleTest {
protected:
    explicit SceneGameTest(qmtest::HarnessOptions options = {});
    ~SceneGameTest() override;

    // A battle on the profile's floor (first run over, so no help) made the running scene.
    KORSceneGame* startScene();
    // Kills every listed monster at once (a bomb's blow) and lets the deaths play out.
    void killAllMonsters();
    // Kills the player and steps until the revive offer is up.
    void killPlayer(KORSceneGame* scene);
    // The file name of the sound `play` makes.
    std::string soundOf(void (*play)());
    size_t effectCount(const std::string& sound);

    std::vector<std::string> events;  // analytics texts, in order
};
