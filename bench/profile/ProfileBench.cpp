// The battle changes the profile once per coin that reaches the counter; the write happens on the
// saver thread, so the main thread's share of a change must leave a frame (16.7 ms) whole: the goal
// is 1 ms or less at the worst, also while another program fills the disk with synced writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DiskLoad.h"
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

// What a coin costs the main thread: the store's setter, which hands the record to the saver.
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

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A battle's worth of coins (one every few frames) under disk load: the longest the main thread
// waited in a setter, and the longest flush (the floor's end, where the game does wait).
void BM_CoinsUnderDiskLoad(benchmark::State& state) {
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
    store->flush();
    double longestSetter = 0, longestFlush = 0;
    int gold = 0;
    {
        DiskLoad load(folder + "/load.bin");
        for (auto _ : state) {
            for (int coin = 0; coin < 24; ++coin) {
                const auto start = std::chrono::steady_clock::now();
                store->setGoldCount(++gold);
                longestSetter = std::max(longestSetter, millisecondsSince(start));
                // A coin about every 110 frames of a 2,700-frame battle: the saver has time between.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            const auto start = std::chrono::steady_clock::now();
            store->flush();
            longestFlush = std::max(longestFlush, millisecondsSince(start));
        }
    }
    state.counters["longest_setter_ms"] = longestSetter;
    state.counters["longest_flush_ms"] = longestFlush;
    ZDEncrypt::destroyInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CoinsUnderDiskLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same coins written on the spot, as a frame would wait for each without the saver.
void BM_WriteAtomicallyUnderDiskLoad(benchmark::State& state) {
    const std::string folder = benchFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder to save into");
        return;
    }
    uint8_t bytes[ProfileRecord::kBytes] = {};
    const std::string path = folder + "/pic1.png";
    double longest = 0;
    {
        DiskLoad load(folder + "/load.bin");
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ProfileFile::writeAtomically(path, bytes, sizeof bytes));
            longest = std::max(longest, millisecondsSince(start));
        }
    }
    state.counters["longest_write_ms"] = longest;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteAtomicallyUnderDiskLoad)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
