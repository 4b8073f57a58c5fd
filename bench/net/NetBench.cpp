/*
 * Times the memory and message work behind network packets. The first three benchmarks take and
 * return one block of the same size from the packet cache, the buddy pool and the C allocator, so
 * their figures can be set side by side. The other two encode one message and decode a user list,
 * each with a packet cache created beforehand, to which the packets go back. Each iteration
 * returns what it took, so memory does not pile up with the iteration count.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "net/CDataManage.h"
#include "net/qGameClient.h"
#include "net/qMemPoolBuddyAlloc.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

namespace {

// A typical request packet: a 128-byte payload room plus the header.
constexpr uint32_t kRequestBytes = 136;

void BM_PacketCacheAllocFree(benchmark::State& state) {
    qNetDataCache* cache = qNetDataCache::create(50);
    for (auto _ : state) {
        qNetData* record = cache->alloc(kRequestBytes);
        benchmark::DoNotOptimize(record->data);
        cache->free(record);
    }
    cache->end();
}
BENCHMARK(BM_PacketCacheAllocFree);

// Built with the packet cache's own pool constants. This pool needs the block's size again on
// free, and it must be the size that was asked for.
void BM_BuddyPoolAllocFree(benchmark::State& state) {
    qMemPoolBuddyAlloc* pool = qMemPoolBuddyAlloc::create(qNetDataCache::kPoolBytes, qNetDataCache::kPoolUnit);
    for (auto _ : state) {
        void* block = pool->alloc(kRequestBytes);
        benchmark::DoNotOptimize(block);
        pool->free(block, kRequestBytes);
    }
    delete pool;
}
BENCHMARK(BM_BuddyPoolAllocFree);

// The same work from the C allocator: a zero-filled block, as the pool hands out.
void BM_MallocFree(benchmark::State& state) {
    for (auto _ : state) {
        void* block = calloc(1, kRequestBytes);
        // Keeps the compiler from removing the unused calloc and free pair altogether.
        benchmark::DoNotOptimize(block);
        free(block);
    }
}
BENCHMARK(BM_MallocFree);

void BM_EncodeLeaveMessage(benchmark::State& state) {
    qNetDataCache* cache = qNetDataCache::create(50);
    const std::string text(40, 'm');
    for (auto _ : state) {
        qNetData* packet = G_Pack(512, 10010, "iS", 17, text.c_str());
        benchmark::DoNotOptimize(packet->data);
        cache->free(packet);
    }
    cache->end();
}
BENCHMARK(BM_EncodeLeaveMessage);

// Builds the bytes of a user list: the count, then for each user a number, the name's length, the
// name without a terminator and two more numbers. For 50 users that is 4 + 50 * 16 + 390 name
// bytes = 1194 bytes.
std::vector<char> userListPayload(int count) {
    std::vector<char> bytes;
    auto put32 = [&](uint32_t value) {
        // Lowest byte first on any host: 258 becomes 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i) bytes.push_back(char(value >> (8 * i)));
    };
    put32(uint32_t(count));
    for (int i = 0; i < count; ++i) {
        const std::string name = "player" + std::to_string(i);
        put32(uint32_t(i + 1));
        put32(uint32_t(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        put32(uint32_t(1 + i % 5));
        put32(uint32_t(6 + i % 55));
    }
    return bytes;
}

void BM_DecodeUserList50(benchmark::State& state) {
    qNetDataCache* cache = qNetDataCache::create(50);
    const std::vector<char> payload = userListPayload(50);
    for (auto _ : state) {
        qNetData* packet = cache->alloc(uint32_t(payload.size()));
        packet->setData(payload.data(), uint32_t(payload.size()), 20007);
        benchmark::DoNotOptimize(_MsgEventHandler(packet));
        cache->free(packet);
    }
    // Read before the clear, so the report shows how many users the decoding left in the shared
    // list.
    state.counters["users"] = double(CDataManage::getInstance()->getUsers().size());
    CDataManage::getInstance()->clear();
    cache->end();
}
BENCHMARK(BM_DecodeUserList50);

}  // namespace
