// The battle's logic step on the heaviest shipped floor: every monster of the floor inside the
// play area, all 50 bullets of the pool in flight, the hit test and the target choice. Timed by
// hand around the step only (the animations and the re-arranging between rounds are not timed).
// Every malloc of the process is counted (FloorBench.cpp); a frame in which nothing is hit,
// thrown, spawned or killed must allocate nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "FloorBench.h"
#include "Harness.h"
#include "battle/KORBullet.h"
#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayArea.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "battle/KORWeapon.h"
#include "common/KORBattleView.h"
#include "engine/core/Action.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "flow/KORGameFlow.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDFlashManager.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The battle as the scene lays it out, with a view that only counts.
class BenchBattle : public engine::Scene, public KORBattleView {
public:
    static BenchBattle* create() { return engine::makeAutoreleased<BenchBattle>(); }
    bool init() override {
        if (!engine::Scene::init()) return false;
        layer = engine::Layer::create();
        addChild(layer, 2, 2);
        const double ox = playAreaOriginX();
        ZDEncrypt* profile = ZDEncrypt::getInstance();
        player = KORPlayer::create(profile->getCurCharacter(), profile->getCurWeapon());
        if (!player) return false;
        layer->addChild(player);
        player->setPosition(static_cast<float>(ox + player->getContentSize().width * 0.5),
                            120 + player->getContentSize().height * 0.5f);
        player->initWeapon();
        player->initDeadFls();
        shield = KORShield::createWithSpriteFrameName("fhz001.png");
        if (!shield) return false;
        layer->addChild(shield, 28);
        shield->setPosition(static_cast<float>(ox + 152 + shield->getContentSize().width * 0.5),
                            110 + shield->getContentSize().height * 0.5f);
        KOREnemyManager::getInstance()->initEnemy();
        KOREnemyManager::getInstance()->placeEnemies(layer, player, shield);
        return true;
    }
    void pauseAllSchedule() override {}
    void resumeAllSchedule() override {}
    void updateCurHealBar() override {}
    void updateGoldLabel(engine::Vec2, int) override {}
    void addMonsterDeadAfter(engine::Vec2, bool) override {}
    void addFgRebornLayer() override {}
    void addFingerAtBomb() override {}
    void addBulletOffer(bool) override {}
    void setWeaponPercentage(float percent) override { shownPercent = percent; }
    void blinkWeaponButton() override {}
    void runWeaponFresh(float) override {}

    engine::Layer* layer = nullptr;
    KORPlayer* player = nullptr;
    KORShield* shield = nullptr;
    float shownPercent = 0;
};

class HeavyFloor {
public:
    HeavyFloor() {
        ZDEncrypt::destroyInstance();
        ZDEncrypt::getInstance()->initConfig();
        loadBattleFrames();
        floorIndex = heaviestFloorIndex();
        ZDEncrypt::getInstance()->setCurChapterLvl(static_cast<int8_t>(floorIndex));
        battle = BenchBattle::create();
        h.runScene(battle);
        monsterCount = static_cast<int>(KOREnemyManager::getInstance()->liveEnemies().size());
    }
    ~HeavyFloor() {
        KOREnemyManager::destoryInstance();
        KORBulletManager::destoryInstance();
        ZDFlashManager::destoryInstance();
        ZDEncrypt::destroyInstance();
    }

    // Every monster walking inside the play area short of its stop, full life, no attack under
    // way; all 50 bullets in flight. `bunched`: the bullets leave the muzzle together, so none
    // reaches a monster for a while; otherwise they are spread along the whole way.
    void arrange(bool bunched) {
        spreadMonstersInPlayArea();
        KORBulletManager* pool = KORBulletManager::getInstance();
        pool->initBulletQueue();
        KORWeapon* gun = battle->player->getWeapon();
        for (int b = 0; b < KORBulletManager::kPoolSize; ++b) {
            KORBullet* bullet = pool->pushBullet();
            if (!bullet) break;
            bullet->setCurrentWeapon();
            gun->addChild(bullet);
            const engine::Vec2 mouth = gun->muzzle();
            const float spread = bunched ? b * 0.2f : b * 14.0f;
            bullet->setPosition(mouth.x + 500 - spread - (bunched ? 420 : 0), mouth.y + 36);
        }
    }

    // The step: monsters, bullets, then the scene's hit test and target choice.
    void logicStep() {
        KOREnemyManager* spawner = KOREnemyManager::getInstance();
        const std::vector<KOREnemy*>& live = spawner->liveEnemies();
        const size_t n = std::min(live.size(), monsters.size());
        std::copy_n(live.begin(), n, monsters.begin());
        for (size_t i = 0; i < n; ++i) monsters[i]->update(kDt);
        const std::vector<KORBullet*>& flying = KORBulletManager::getInstance()->flyingBullets();
        const size_t m = flying.size();
        std::copy_n(flying.begin(), m, bullets.begin());
        for (size_t i = 0; i < m; ++i)
            if (bullets[i]->getIsFlying()) bullets[i]->update(kDt);
        battle->player->update(kDt);
        spawner->battleStep(battle->player);
    }

    // What the step cannot see: the animations and callbacks of the action system.
    static void untimedActions() { engine::ActionRunner::shared().tick(kDt); }

    qmtest::Harness h;
    BenchBattle* battle = nullptr;
    int floorIndex = 0;
    int monsterCount = 0;
    std::array<KOREnemy*, 256> monsters{};
    std::array<KORBullet*, KORBulletManager::kPoolSize> bullets{};
};

HeavyFloor* g_floor = nullptr;

HeavyFloor& floor() {
    if (!g_floor) g_floor = new HeavyFloor();
    return *g_floor;
}

void BM_BattleLogicStep(benchmark::State& state) {
    HeavyFloor& f = floor();
    int frame = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) f.arrange(false);
        const uint64_t before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        f.logicStep();
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        HeavyFloor::untimedActions();
        ++frame;
    }
    state.counters["monsters"] = f.monsterCount;
    state.counters["floor"] = f.floorIndex + 1;
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations) / frame);
}
BENCHMARK(BM_BattleLogicStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Steps in which no bullet hits or leaves, no monster attacks, throws, dies or starts a walking
// skill: every monster walks and every bullet flies. Reports the most any such step allocated.
void BM_QuietStepAllocations(benchmark::State& state) {
    HeavyFloor& f = floor();
    uint64_t worst = 0, quiet = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) f.arrange(true);
        const size_t flying = KORBulletManager::getInstance()->flyingBullets().size();
        int lifeBefore = 0, attacking = 0, skillsBefore = 0, skillsAfter = 0;
        // A walking skill (speed-up, dash) starts a timer or an action: an event too.
        auto skillState = [](KOREnemy* e) { return (e->getIsSpeedUp() ? 1 : 0) + (e->getIsMoving() ? 2 : 0); };
        for (KOREnemy* e : KOREnemyManager::getInstance()->liveEnemies()) {
            lifeBefore += e->getLeftLifeValue();
            skillsBefore = skillsBefore * 3 + skillState(e);
        }
        const size_t alive = KOREnemyManager::getInstance()->liveEnemies().size();
        const uint64_t before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        f.logicStep();
        const auto end = std::chrono::steady_clock::now();
        const uint64_t spent = g_allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        int lifeAfter = 0;
        for (KOREnemy* e : KOREnemyManager::getInstance()->liveEnemies()) {
            lifeAfter += e->getLeftLifeValue();
            attacking += e->getIsAttacking() || e->getProjectilesInFlight() > 0;
            skillsAfter = skillsAfter * 3 + skillState(e);
        }
        const bool eventless = flying == KORBulletManager::getInstance()->flyingBullets().size() &&
                               alive == KOREnemyManager::getInstance()->liveEnemies().size() &&
                               lifeBefore == lifeAfter && attacking == 0 && skillsBefore == skillsAfter;
        if (eventless) {
            ++quiet;
            worst = std::max(worst, spent);
        }
        HeavyFloor::untimedActions();
        ++frame;
    }
    state.counters["quiet_steps"] = static_cast<double>(quiet);
    state.counters["max_allocs_quiet_step"] = static_cast<double>(worst);
    state.counters["bullets_in_flight"] = static_cast<double>(KORBulletManager::kPoolSize);
}
BENCHMARK(BM_QuietStepAllocations)->UseManualTime()->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
    wireGameScenes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_floor;
    return 0;
}
