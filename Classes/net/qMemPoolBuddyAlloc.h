#pragma once
// Pool carved from one pre-allocated block by a buddy tree; falls back to the C allocator when full.
#include "net/qBuddy.h"
#include "net/qMemPool.h"

class qMemPoolBuddyAlloc : public qMemPool {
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
    qMemPoolBuddyAlloc() = default;
    bool init(uint32_t total, uint32_t unit);

    char* m_pBase = nullptr;
    char* m_pEnd = nullptr;
    uint32_t m_uTotal = 0;
    uint32_t m_uInUse = 0;
    uint32_t m_uUnit = 1;
    qBuddy* m_pTree = nullptr;
};
