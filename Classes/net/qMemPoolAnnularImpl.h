#pragma once
// Ring pool: blocks are handed out from the head and must be given back oldest first.
#include "net/qMemPool.h"

class qMemPoolAnnularImpl : public qMemPool {
public:
    static constexpr uint32_t kDefaultSize = 4194304;
    static qMemPoolAnnularImpl* create();
    // 0 means the default size; null when the block cannot be had.
    static qMemPoolAnnularImpl* create(uint32_t size);
    ~qMemPoolAnnularImpl() override;

    void* alloc(uint32_t size) override;
    void free(void* block, uint32_t size) override;
    void clear() override;
    void dump() override;

    uint32_t inUseSize() const { return m_uInUse; }
    uint32_t leftSize() const { return m_uLeft; }
    uint32_t unusableSize() const { return m_uUnusable; }

private:
    qMemPoolAnnularImpl() = default;
    bool init(uint32_t size);
    void reset();
    void logInvalidAddress(const void* block) const;

    char* m_pBase = nullptr;
    char* m_pEnd = nullptr;
    char* m_pHead = nullptr;
    char* m_pTail = nullptr;
    uint32_t m_uTotal = 0;
    uint32_t m_uInUse = 0;
    uint32_t m_uLeft = 0;
    uint32_t m_uUnusable = 0;
};
