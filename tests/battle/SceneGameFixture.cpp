#include "SceneGameFixture.h"

#include <algorithm>

#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayer.h"
#include "profile/ZDEncrypt.h"
#include "shell/UMengStatist.h"
#include "shell/ZDDictionary.h"

SceneGameTest::SceneGameTest(qmtest::HarnessOptions options) : BattleTest(options) {
    ZDDictionary::getInstance();
    ZDEncrypt::getInstance()->setIsFirstTime(false);
    // The floor packs' equipment is owned and the third-floor pack taken: no pack restarts or
    // pauses a battle under test (the packs have their own tests).
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setIsUnCharById(1, true);
    profile->setIsUnWeaponById(1, true);
    profile->setIsUnWeaponById(5, true);
    profile->setIsUnSheildById(3, true);
    profile->setIsUnCharById(4, true);
    profile->getIsFirstEnterCh3();
    UMengStatist::setHostHandler([this](int, const std::string& text) { events.push_back(text); });
}

SceneGameTest::~SceneGameTest() {
    // The battle leaves while the profile and the spawner it talks to are still there.
    h.runScene(engine::Scene::create());
    UMengStatist::setHostHandler(nullptr);
}

KORSceneGame* SceneGameTest::startScene() {
    KORSceneGame* scene = KORSceneGame::create();
    if (scene) h.runScene(scene);
    return scene;
}

void SceneGameTest::killAllMonsters() {
    for (KOREnemy* monster : monsters()) monster->sufferDamage(99999);
    h.stepSeconds(1.5);
}

void SceneGameTest::killPlayer(KORSceneGame* scene) {
    scene->getPlayer()->sufferDamage(100000);
    h.stepUntil([this] { return h.findByName("reborn") != nullptr; }, 600);
}

std::string SceneGameTest::soundOf(void (*play)()) {
    const size_t before = h.audio().playedEffects().size();
    play();
    const std::vector<std::string> played = h.audio().playedEffects();
    return played.size() > before ? played.back() : std::string();
}

size_t SceneGameTest::effectCount(const std::string& sound) {
    const std::vector<std::string> played = h.audio().playedEffects();
    return static_cast<size_t>(std::count(played.begin(), played.end(), sound));
}
