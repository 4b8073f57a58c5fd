#include <benchmark/benchmark.h>

#include "data/KORXMLReader.h"
#include "engine/platform/Files.h"

namespace {

// The heaviest requests of a battle: the floor and a boss at a late level.
constexpr int kFloor = 90;
constexpr int kBoss = 12;
constexpr int kBossLevel = 20;

void useShippedTables() { engine::Files::instance().setSearchPaths({QM_ASSET_DIR}); }

// A fresh reader each time: the file is read, unscrambled and parsed for the request.
void BM_FirstFloorAndMonsterRequest(benchmark::State& state) {
    useShippedTables();
    for (auto _ : state) {
        KORXMLReader::destoryInstance();
        auto floor = KORXMLReader::getInstance()->getChapterData(kFloor);
        auto boss = KORXMLReader::getInstance()->getEnemyData(kBoss, kBossLevel);
        if (!floor || !boss) state.SkipWithError("the shipped tables do not hold the records");
        benchmark::DoNotOptimize(floor.get());
        benchmark::DoNotOptimize(boss.get());
    }
    KORXMLReader::destoryInstance();
}
BENCHMARK(BM_FirstFloorAndMonsterRequest)->Unit(benchmark::kMicrosecond);

// The same two requests once both tables have been read.
void BM_LaterFloorAndMonsterRequest(benchmark::State& state) {
    useShippedTables();
    KORXMLReader* reader = KORXMLReader::getInstance();
    reader->getChapterData(kFloor);
    reader->getEnemyData(kBoss, kBossLevel);
    for (auto _ : state) {
        auto floor = reader->getChapterData(kFloor);
        auto boss = reader->getEnemyData(kBoss, kBossLevel);
        if (!floor || !boss) state.SkipWithError("the shipped tables do not hold the records");
        benchmark::DoNotOptimize(floor.get());
        benchmark::DoNotOptimize(boss.get());
    }
    KORXMLReader::destoryInstance();
}
BENCHMARK(BM_LaterFloorAndMonsterRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
