#pragma once
// Pool carved from one pre-allocated block by a buddy tree; falls back to the C allocator when full.
// A freed block first waits, still taken in the tree, on a short list for its size: traffic asks
// the same few sizes again and again, and popping a list is far cheaper than walking a tree 19
// levels deep down and up. The lists are handed back to the tree when it cannot serve a request.
#include <cstddef>

#include "net/qBuddy.h"
#include "net/qMemPool.h"

class qMemPoolBuddyAlloc final : public qMemPool {
public:
    // Null when the block cannot be had.
    static qMemPoolBuddyAlloc* create(uint32_t total, uint32_t unit);
    ~qMemPoolBuddyAlloc() override;

    void* alloc(uint32_t size) override;
    void free(void* block, uint32_t size) override;
    void clear() override;
    void dump() override;

    uint32_t totalSize() const { return m_uTotal; }
    uint32_t inUseSize() const { return m_uInUse; }
    bool owns(const void* block) const;

private:
    struct SpareBlock {
        SpareBlock* next;
    };
    // Block sizes are 2^order units; at most this many blocks wait per size.
    static constexpr int kOrders = 32;
    static constexpr int kSparesPerOrder = 8;

    qMemPoolBuddyAlloc() = default;
    bool init(uint32_t total, uint32_t unit);
    // Gives every waiting block back to the tree; false when none was waiting.
    bool releaseSpares();
    // Units that hold `bytes`, and the unit a pool address starts; a shift for the usual
    // power-of-two unit (a division costs more than the rest of a request).
    uint32_t unitsFor(uint32_t bytes) const;
    int unitOffset(const void* block) const;

    char* m_pBase = nullptr;
    char* m_pEnd = nullptr;
    uint32_t m_uTotal = 0;
    uint32_t m_uInUse = 0;
    uint32_t m_uUnit = 1;
    int m_unitShift = -1;
    uint32_t m_poolUnits = 0;
    qBuddy* m_pTree = nullptr;
    SpareBlock* m_spares[kOrders] = {};
    int m_spareCount[kOrders] = {};
};
