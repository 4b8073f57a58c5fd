// The battle saves the profile once per coin that reaches the counter, on the main thread: one
// save must leave a frame (16.7 ms) almost whole; the goal is 1 ms or less.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"

namespace {

// The save folder: QM_BENCH_DATA_DIR when set (to measure the disk the game will use), else /tmp.
std::string benchFolder() {
    const char* chosen = std::getenv("QM_BENCH_DATA_DIR");
    std::string base = chosen && *chosen ? chosen : "/tmp";
    std::string folder = base + "/quillmoor-bench-XXXXXX";
    if (!mkdtemp(folder.data())) return {};
    return folder;
}

// What a coin costs: the store's setter, which writes the whole file.
void BM_SaveOneCoin(benchmark::State& state) {
    const std::string folder = benchFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder to save into");
        return;
    }
    engine::Files::instance().setWritableFolder(folder);
    engine::WallClock::pin(1798761600);
    srand48(1);
    ZDEncrypt* store = ZDEncrypt::getInstance();
    store->initConfig();
    int gold = 0;
    for (auto _ : state) store->setGoldCount(++gold);
    ZDEncrypt::destroyInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveOneCoin)->Unit(benchmark::kMicrosecond);

// The file write alone, without the store.
void BM_WriteAtomically(benchmark::State& state) {
    const std::string folder = benchFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder to save into");
        return;
    }
    uint8_t bytes[ProfileRecord::kBytes] = {};
    const std::string path = folder + "/pic1.png";
    for (auto _ : state) benchmark::DoNotOptimize(ProfileFile::writeAtomically(path, bytes, sizeof bytes));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteAtomically)->Unit(benchmark::kMicrosecond);

}  // namespace
