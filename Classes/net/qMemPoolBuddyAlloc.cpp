/*
 * Hands out zeroed blocks from one malloc'd region split into units, with a buddy tree recording
 * which are taken. A request that fits the pool is rounded up to a power of two of units and tried
 * on the spare list of that order, then the tree, then the tree again once the spares are
 * returned, and at last calloc. On release the address tells whether the pool owns the block and
 * the size picks its order, so callers must pass the size they asked for. There is no locking
 * here.
 */
#include "net/qMemPoolBuddyAlloc.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

qMemPoolBuddyAlloc* qMemPoolBuddyAlloc::create(uint32_t total, uint32_t unit) {
    auto* pool = new qMemPoolBuddyAlloc();
    if (pool->init(total, unit)) return pool;
    delete pool;
    return nullptr;
}

qMemPoolBuddyAlloc::~qMemPoolBuddyAlloc() {
    ::free(m_pBase);
    qBuddy_destroy(m_pTree);
}

bool qMemPoolBuddyAlloc::init(uint32_t total, uint32_t unit) {
    if (unit == 0 || total == 0) return false;
    // Rounds up to whole units before qFixSize: 100 bytes in units of 8 gives 107 / 8 = 13.
    const uint32_t units = qFixSize((total + unit - 1) / unit);
    const uint64_t bytes = uint64_t(units) * unit;
    if (bytes > UINT32_MAX) {
        engine::log::write("malloc failed size %llu", static_cast<unsigned long long>(bytes));
        return false;
    }
    m_pBase = static_cast<char*>(malloc(bytes));
    if (!m_pBase) {
        engine::log::write("malloc failed size %u", uint32_t(bytes));
        return false;
    }
    m_pTree = qBuddy_new(int(units));
    if (!m_pTree) return false;
    m_pEnd = m_pBase + bytes;
    m_uTotal = uint32_t(bytes);
    m_uInUse = 0;
    m_uUnit = unit;
    // A unit of 8 gives shift 3; a unit of 12 is no power of two and gives -1, which selects
    // division.
    m_unitShift = std::has_single_bit(unit) ? std::countr_zero(unit) : -1;
    m_poolUnits = units;
    return true;
}

// Adds one for a remainder instead of adding unit - 1 first, which could wrap for sizes near
// UINT32_MAX. With unit 8, 20 bytes gives 2 + 1 = 3.
uint32_t qMemPoolBuddyAlloc::unitsFor(uint32_t bytes) const {
    if (m_unitShift >= 0) return (bytes >> m_unitShift) + ((bytes & (m_uUnit - 1)) != 0);
    return bytes / m_uUnit + (bytes % m_uUnit != 0);
}

int qMemPoolBuddyAlloc::unitOffset(const void* block) const {
    const size_t bytes = size_t(static_cast<const char*>(block) - m_pBase);
    return int(m_unitShift >= 0 ? bytes >> m_unitShift : bytes / m_uUnit);
}

bool qMemPoolBuddyAlloc::owns(const void* block) const {
    const char* at = static_cast<const char*>(block);
    return at >= m_pBase && at < m_pEnd;
}

void* qMemPoolBuddyAlloc::alloc(uint32_t size) {
    const uint32_t units = unitsFor(size);
    // Zero-filled like the pool's own blocks.
    if (units > m_poolUnits) return calloc(size ? size : 1, 1);
    // 3 units become a block of 4, order 2; with unit 8 that is 32 bytes, and all 32 are counted
    // and zeroed below.
    const uint32_t blockUnits = std::bit_ceil(units);
    const int order = std::countr_zero(blockUnits);
    char* block;
    if (SpareBlock* spare = m_spares[order]) {
        m_spares[order] = spare->next;
        --m_spareCount[order];
        block = reinterpret_cast<char*>(spare);
    } else {
        int offset = qBuddy_alloc(m_pTree, int(units));
        if (offset < 0 && releaseSpares()) offset = qBuddy_alloc(m_pTree, int(units));
        if (offset < 0) return calloc(size ? size : 1, 1);
        block = m_pBase + size_t(offset) * m_uUnit;
    }
    const uint32_t bytes = blockUnits * m_uUnit;
    m_uInUse += bytes;
    // Also wipes the list link a spare kept in its first bytes.
    memset(block, 0, bytes);
    return block;
}

void qMemPoolBuddyAlloc::free(void* block, uint32_t size) {
    if (!block) return;
    if (!owns(block)) {
        ::free(block);
        return;
    }
    const int offset = unitOffset(block);
    const uint32_t units = unitsFor(size);
    // Zero marks a size larger than the pool. countr_zero(0) is 32, one past the last list, so
    // order may index m_spares only when blockUnits is non-zero.
    const uint32_t blockUnits = units <= m_poolUnits ? std::bit_ceil(units) : 0;
    const int order = std::countr_zero(blockUnits);
    if (blockUnits != 0) {
        for (SpareBlock* spare = m_spares[order]; spare; spare = spare->next) {
            if (spare == block) {
                engine::log::write("qMemPoolBuddyAlloc: block %p freed twice", block);
                return;
            }
        }
    }
    // The link is stored inside the block itself, so a block smaller than a pointer goes straight
    // to the tree.
    const bool fitsSpare = blockUnits != 0 && blockUnits * m_uUnit >= sizeof(SpareBlock) &&
                           m_spareCount[order] < kSparesPerOrder;
    // Only a block that is taken in the tree with the size its owner names may wait.
    if (fitsSpare && qBuddy_isAllocated(m_pTree, offset, int(blockUnits))) {
        auto* spare = static_cast<SpareBlock*>(block);
        spare->next = m_spares[order];
        m_spares[order] = spare;
        ++m_spareCount[order];
        m_uInUse -= blockUnits * m_uUnit;
        return;
    }
    m_uInUse -= uint32_t(qBuddy_free(m_pTree, offset)) * m_uUnit;
}

bool qMemPoolBuddyAlloc::releaseSpares() {
    bool released = false;
    for (int order = 0; order < kOrders; ++order) {
        while (SpareBlock* spare = m_spares[order]) {
            m_spares[order] = spare->next;
            // m_uInUse stays as it is: free() already subtracted the block when it began to wait.
            qBuddy_free(m_pTree, unitOffset(spare));
            released = true;
        }
        m_spareCount[order] = 0;
    }
    return released;
}

// Invalidates every pool block still held by callers; blocks that came from calloc lie outside the
// region and are not touched.
void qMemPoolBuddyAlloc::clear() {
    for (int order = 0; order < kOrders; ++order) {
        m_spares[order] = nullptr;
        m_spareCount[order] = 0;
    }
    memset(m_pBase, 0, m_uTotal);
    m_uInUse = 0;
    qBuddy_clear(m_pTree);
}

void qMemPoolBuddyAlloc::dump() {
    engine::log::write("-----------------qMemPoolBuddyAlloc:dump Start-----------------------");
    engine::log::write("----G %u", m_uUnit);
    engine::log::write("----PoolSize %u", m_uTotal);
    engine::log::write("----Inusing\t%u", m_uInUse);
    engine::log::write("----LeftSize\t%u", m_uTotal - m_uInUse);
    qBuddy_dump(m_pTree);
    engine::log::write("-----------------qMemPoolBuddyAlloc:dump End-----------------------");
}
