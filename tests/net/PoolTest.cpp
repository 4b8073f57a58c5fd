/*
 * Tests the client's memory layers directly, without a connection: the buddy tree, the buddy and
 * ring pools, and the packet cache. The tree works in units and offsets, the buddy pool in bytes
 * and addresses with the heap as its reserve, and the cache hands out a fixed number of records
 * whose data comes from a pool or the heap. Many checks depend on the exact order of the calls
 * before them, as each expected offset or address follows from what is taken at that moment.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetFixture.h"
#include "net/qBuddy.h"
#include "net/qMemPoolAnnularImpl.h"
#include "net/qMemPoolBuddyAlloc.h"
#include "net/qNetDataCache.h"

namespace {

// 0 counts as 1. Above 2^31 no power of two fits into 32 bits, and the result is 0.
TEST(BuddyTree, FixSizeRoundsUpToAPowerOfTwoAndKeepsExactOnes) {
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1},          {1, 1},          {2, 2},   {5, 8},
                                                   {8, 8},          {9, 16},         {1000, 1024},
                                                   {1u << 31, 1u << 31}, {(1u << 31) + 1, 0}};
    for (auto [in, out] : cases) EXPECT_EQ(qFixSize(in), out) << in;
}

TEST(BuddyTree, AllocatesSplitsAndMergesBlocks) {
    nettest::LogCapture log;
    qBuddy* tree = qBuddy_new(8);
    ASSERT_NE(tree, nullptr);
    // 3 units are rounded up to a block of 4, which takes the first half.
    EXPECT_EQ(qBuddy_alloc(tree, 3), 0);
    EXPECT_EQ(qBuddy_size(tree, 0), 4);
    qBuddy_dump(tree);
    EXPECT_TRUE(log.contains("****____"));
    EXPECT_EQ(qBuddy_alloc(tree, 1), 4);
    qBuddy_dump(tree);
    EXPECT_TRUE(log.contains("*****___"));
    // Unit 5 is free but alone; a block of 2 must start at an even offset, so it goes to 6.
    EXPECT_EQ(qBuddy_alloc(tree, 2), 6);
    EXPECT_EQ(qBuddy_free(tree, 0), 4);
    // Units 0 to 3 and unit 5 are free now, yet the answer is 4: the largest free block, not the
    // sum.
    EXPECT_EQ(qBuddy_rootFree(tree), 4);
    EXPECT_EQ(qBuddy_free(tree, 6), 2);
    EXPECT_EQ(qBuddy_free(tree, 4), 1);
    EXPECT_EQ(qBuddy_rootFree(tree), 8);  // both halves free again: merged
    EXPECT_EQ(qBuddy_free(tree, 4), 0);   // not allocated: nothing happens
    EXPECT_EQ(qBuddy_rootFree(tree), 8);
    EXPECT_EQ(qBuddy_alloc(tree, 8), 0);
    qBuddy_destroy(tree);
}

TEST(BuddyTree, KnowsATakenBlockByItsOffsetAndSize) {
    qBuddy* tree = qBuddy_new(8);
    ASSERT_EQ(qBuddy_alloc(tree, 4), 0);
    EXPECT_TRUE(qBuddy_isAllocated(tree, 0, 4));
    EXPECT_FALSE(qBuddy_isAllocated(tree, 0, 2));  // inside the block
    EXPECT_FALSE(qBuddy_isAllocated(tree, 0, 8));
    EXPECT_FALSE(qBuddy_isAllocated(tree, 4, 4));  // still free
    ASSERT_EQ(qBuddy_alloc(tree, 4), 4);
    // Both halves taken: the root holds 0 too, but it is not a block of its own.
    EXPECT_FALSE(qBuddy_isAllocated(tree, 0, 8));
    EXPECT_TRUE(qBuddy_isAllocated(tree, 4, 4));
    EXPECT_FALSE(qBuddy_isAllocated(tree, 2, 2));  // misaligned
    EXPECT_FALSE(qBuddy_isAllocated(tree, 0, 3));  // not a power of two
    EXPECT_FALSE(qBuddy_isAllocated(tree, 8, 1));  // past the end
    qBuddy_destroy(tree);
}

// A tree needs a power of two as its size, and -1 means that no block could be given.
TEST(BuddyTree, RefusesWhatItCannotHold) {
    EXPECT_EQ(qBuddy_new(6), nullptr);
    EXPECT_EQ(qBuddy_new(0), nullptr);
    EXPECT_EQ(qBuddy_alloc(nullptr, 1), -1);
    qBuddy* tree = qBuddy_new(8);
    EXPECT_EQ(qBuddy_alloc(tree, 9), -1);
    EXPECT_EQ(qBuddy_alloc(tree, 8), 0);
    EXPECT_EQ(qBuddy_alloc(tree, 1), -1);
    // Frees the block of 8 without a call to qBuddy_free.
    qBuddy_clear(tree);
    EXPECT_EQ(qBuddy_rootFree(tree), 8);
    qBuddy_destroy(tree);
}

TEST(BuddyPool, FallsBackToTheHeapWhenFullAndTakesThoseBlocksBack) {
    // 100 bytes of 8-byte units round up to 16 units: a 128-byte block, four 32-byte blocks of 20.
    qMemPoolBuddyAlloc* pool = qMemPoolBuddyAlloc::create(100, 8);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->totalSize(), 128u);
    std::vector<void*> blocks;
    // 20 bytes need 3 units, rounded up to 4, so each block takes 32 bytes and four fill the pool.
    for (int i = 0; i < 4; ++i) {
        blocks.push_back(pool->alloc(20));
        ASSERT_TRUE(pool->owns(blocks.back()));
    }
    EXPECT_EQ(pool->inUseSize(), 128u);
    void* heap = pool->alloc(20);
    ASSERT_NE(heap, nullptr);
    EXPECT_FALSE(pool->owns(heap));
    EXPECT_EQ(static_cast<unsigned char*>(heap)[19], 0);  // zero-filled like the pool's blocks
    memset(heap, 1, 20);
    pool->free(heap, 20);  // by address: back to the C allocator (ASan checks it)
    void* a = blocks[0];
    // Dirties all 32 bytes of the block, not just the 20 asked for, so that the check of byte 31
    // below proves the whole block is zeroed again.
    memset(a, 7, 32);
    pool->free(a, 20);
    EXPECT_EQ(pool->inUseSize(), 96u);
    // The other three blocks are still taken, so only this one can be returned.
    void* again = pool->alloc(20);
    EXPECT_EQ(again, a);
    EXPECT_EQ(static_cast<unsigned char*>(again)[31], 0);  // zero-filled on allocation
    pool->free(again, 20);
    // Starts at 1 because block 0 was already released through again.
    for (size_t i = 1; i < blocks.size(); ++i) pool->free(blocks[i], 20);
    EXPECT_EQ(pool->inUseSize(), 0u);
    delete pool;
}

TEST(BuddyPool, SizesThatArePowersOfTwoAreNotDoubled) {
    qMemPoolBuddyAlloc* pool = qMemPoolBuddyAlloc::create(qNetDataCache::kPoolBytes, qNetDataCache::kPoolUnit);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->totalSize(), 4194304u);
    // Sizes go to whole units, then to a power of two: 9 bytes are 2 units or 16 bytes, and 136
    // bytes are 17 units, rounded up to 32 or 256 bytes.
    const std::pair<uint32_t, uint32_t> blocks[] = {{1, 8}, {8, 8}, {9, 16}, {128, 128}, {136, 256}, {4096, 4096}};
    for (auto [size, bytes] : blocks) {
        void* block = pool->alloc(size);
        ASSERT_TRUE(pool->owns(block)) << size;
        EXPECT_EQ(pool->inUseSize(), bytes) << size;
        pool->free(block, size);
        EXPECT_EQ(pool->inUseSize(), 0u) << size;
    }
    // The whole pool in one block, and nothing more.
    void* whole = pool->alloc(4194304);
    EXPECT_TRUE(pool->owns(whole));
    // With the pool full, even the smallest request goes to the heap.
    void* more = pool->alloc(8);
    EXPECT_FALSE(pool->owns(more));
    pool->free(more, 8);
    pool->free(whole, 4194304);
    EXPECT_EQ(pool->inUseSize(), 0u);
    delete pool;
}

TEST(BuddyPool, AFreedBlockIsHandedOutAgainOnceEvenWhenFreedTwice) {
    nettest::LogCapture log;
    qMemPoolBuddyAlloc* pool = qMemPoolBuddyAlloc::create(1024, 8);
    ASSERT_NE(pool, nullptr);
    void* block = pool->alloc(100);
    memset(block, 9, 100);
    pool->free(block, 100);
    // The second call must change nothing but the log.
    pool->free(block, 100);
    EXPECT_TRUE(log.contains("freed twice"));
    EXPECT_EQ(pool->inUseSize(), 0u);
    // Had the second free been counted, the same block could now be given out twice. Each 100
    // bytes take 13 units, rounded up to 16, so two blocks make 256 bytes.
    void* first = pool->alloc(100);
    void* second = pool->alloc(100);
    EXPECT_EQ(first, block);
    EXPECT_NE(second, first);
    EXPECT_EQ(static_cast<unsigned char*>(first)[0], 0);
    EXPECT_EQ(pool->inUseSize(), 256u);
    delete pool;
}

TEST(RingPool, WrapsToTheBaseAndWantsOldestFirstRelease) {
    nettest::LogCapture log;
    qMemPoolAnnularImpl* pool = qMemPoolAnnularImpl::create(100);
    ASSERT_NE(pool, nullptr);
    // a covers bytes 0 to 59 and b 60 to 89, which leaves 10 at the end.
    char* a = static_cast<char*>(pool->alloc(60));
    char* b = static_cast<char*>(pool->alloc(30));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b, a + 60);
    // a is the oldest block, so this release is refused and b stays in use until it is freed again
    // below.
    pool->free(b, 30);  // out of order
    EXPECT_TRUE(log.contains("qMemPoolAnnularImpl-free memory addr is invalid"));
    pool->free(a, 60);
    // 20 bytes do not fit into the last 10, so the block goes to the freed start and those 10
    // count as unusable.
    char* c = static_cast<char*>(pool->alloc(20));
    EXPECT_EQ(c, a);  // wrapped to the base
    EXPECT_EQ(pool->unusableSize(), 10u);
    // Only the 40 bytes between the end of c and the start of b are free.
    EXPECT_EQ(pool->alloc(60), nullptr);
    EXPECT_TRUE(log.contains("qMemPoolAnularImpl-alloc is Lack"));
    pool->free(b, 30);
    pool->free(c, 20);  // past the gap at the end
    EXPECT_EQ(pool->inUseSize(), 0u);
    EXPECT_EQ(pool->leftSize(), 100u);
    EXPECT_EQ(pool->unusableSize(), 0u);
    delete pool;
}

TEST(PacketCache, HandsOutAFixedNumberOfRecordsAndReusesFreedOnesLast) {
    qNetDataCache* cache = qNetDataCache::create(50);
    std::vector<qNetData*> records;
    for (int i = 0; i < 50; ++i) records.push_back(cache->alloc(16));
    for (qNetData* record : records) ASSERT_NE(record, nullptr);
    // The number of records is a hard limit: with all 50 out the answer is null, whatever memory
    // the pool has left.
    EXPECT_EQ(cache->alloc(16), nullptr);

    qNetData* first = records[0];
    first->command = 7;
    first->length = 16;
    ASSERT_TRUE(first->fromPool);
    cache->free(first);
    EXPECT_EQ(first->data, nullptr);
    EXPECT_EQ(first->command, 0u);
    EXPECT_EQ(first->length, 0u);
    EXPECT_FALSE(first->fromPool);
    // The other 49 records are still out, so this must be the one just freed; a size of 0 still
    // gets a record.
    EXPECT_EQ(cache->alloc(0), first);
    // Takes back all records and their pool memory at once, without a free for each.
    cache->clear();
    EXPECT_EQ(cache->freeCount(), 50u);
    EXPECT_EQ(cache->pool()->inUseSize(), 0u);

    // Of a fresh free list, a freed record is the last one handed out again.
    qNetData* taken = cache->alloc(8);
    cache->free(taken);
    // The freed record went to the end of the list, so the 49 others come first.
    for (int i = 0; i < 49; ++i) EXPECT_NE(cache->alloc(8), taken);
    EXPECT_EQ(cache->alloc(8), taken);
    cache->end();
    EXPECT_EQ(qNetDataCache::instance(), nullptr);
}

TEST(PacketCache, LargerThanThePoolComesFromTheHeapAndIsReleasedAlike) {
    qNetDataCache* cache = qNetDataCache::create(2);
    qNetData* big = cache->alloc(qNetDataCache::kPoolBytes * 2 + 1);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(big->fromPool);
    // Writes the last of the requested bytes to show that the block really has the full size.
    big->data[qNetDataCache::kPoolBytes * 2] = 1;
    // The same call serves both kinds of record; the pool's count stays at 0 because this data
    // never came from it.
    cache->free(big);
    EXPECT_EQ(cache->pool()->inUseSize(), 0u);
    cache->end();
}

}  // namespace
