// Whole frames of the real battle scene on the heaviest floor, through the stage into the null
// renderer: the fight's logic, the scene's step, the actions, the traversal with its transforms,
// the batch build and the release pool. The allocations of each frame are counted with the
// process-wide malloc counter of FloorBench.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "FloorBench.h"
#include "Harness.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORBulletManager.h"
#include "battle/KORSceneGame.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDDictionary.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The battle scene of the heaviest floor as the running scene. The stage is shared with the
// logic benchmarks: when their harness is up it is used as it stands, else one is made here.
class SceneFloor {
public:
    SceneFloor() {
        if (!engine::Stage::instance().getRenderer()) m_harness.emplace();
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        profile->initConfig();
        profile->setIsFirstTime(false);
        ZDDictionary::getInstance();
        loadBattleFrames();
        floorIndex = heaviestFloorIndex();
        profile->setCurChapterLvl(static_cast<int8_t>(floorIndex));
        scene = KORSceneGame::create();
        engine::Stage::instance().replaceScene(scene);
        step();
        // The player outlives the benchmark: blows land without effect.
        KOREnemyManager::getInstance()->setFloorDecided(true);
        monsterCount = static_cast<int>(KOREnemyManager::getInstance()->liveEnemies().size());
    }
    ~SceneFloor() {
        // The battle leaves while the profile and the spawner it talks to are still there.
        engine::Stage::instance().replaceScene(engine::Scene::create());
        step();
    }

    static void step() { engine::Stage::instance().mainLoopStep(kDt); }

    std::optional<qmtest::Harness> m_harness;
    KORSceneGame* scene = nullptr;
    int floorIndex = 0;
    int monsterCount = 0;
};

// What a monster is doing; a frame that changes it for any monster is not quiet (a skill, a dash).
uint64_t monsterActivity() {
    uint64_t digest = 0;
    for (KOREnemy* e : KOREnemyManager::getInstance()->liveEnemies())
        digest = digest * 31 + (e->getIsSpeedUp() ? 1 : 0) + (e->getIsMoving() ? 2 : 0) + (e->getIsAttacking() ? 4 : 0) +
                 8 * e->getNumberOfRunningActions();
    return digest;
}

// Walking monsters, the HUD, the buttons, the caption: frames in which nothing is spawned,
// killed or shown anew. Reports the most any of those frames allocated; frames in which a
// monster starts or ends a skill are counted apart.
void BM_SceneQuietFrame(benchmark::State& state) {
    SceneFloor f;
    spreadMonstersInPlayArea();
    SceneFloor::step();
    uint64_t worst = 0, total = 0;
    int64_t frames = 0, quiet = 0;
    for (auto _ : state) {
        if (frames % 30 == 0) {
            state.PauseTiming();
            spreadMonstersInPlayArea();
            SceneFloor::step();
            state.ResumeTiming();
        }
        const uint64_t activity = monsterActivity();
        const uint64_t before = g_allocations.load();
        SceneFloor::step();
        const uint64_t spent = g_allocations.load() - before;
        total += spent;
        if (monsterActivity() == activity) {
            ++quiet;
            worst = std::max(worst, spent);
        }
        ++frames;
    }
    state.counters["monsters"] = f.monsterCount;
    state.counters["floor"] = f.floorIndex + 1;
    state.counters["quiet_frames"] = static_cast<double>(quiet);
    state.counters["max_allocs_quiet_frame"] = static_cast<double>(worst);
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_SceneQuietFrame)->Unit(benchmark::kMicrosecond);

// The whole floor at full strength: every monster arrives, queues and strikes the shield and the
// player, numbers float, hit sparks play. The heaviest frames a battle has.
void BM_SceneFightingFrame(benchmark::State& state) {
    SceneFloor f;
    for (KOREnemy* e : KOREnemyManager::getInstance()->liveEnemies()) e->setHoldTime(0);
    // Until the crowd stands at the posts.
    for (int i = 0; i < 900; ++i) SceneFloor::step();
    for (auto _ : state) SceneFloor::step();
    state.counters["monsters"] = f.monsterCount;
}
BENCHMARK(BM_SceneFightingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
