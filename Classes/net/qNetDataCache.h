#pragma once
// The one packet cache: a fixed array of records whose bytes come from a buddy pool, so steady
// traffic needs no heap. Used from the main thread and the network worker; every call is locked.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "net/qMemPoolBuddyAlloc.h"
#include "net/qNetData.h"

class qNetDataCache {
public:
    static constexpr uint32_t kPoolBytes = 4194304;
    static constexpr uint32_t kPoolUnit = 8;
    // Packet records of the cache made on first use.
    static constexpr int kDefaultRecords = 50;

    // Replaces any existing instance.
    static qNetDataCache* create(int count);
    // The instance, or a new one of kDefaultRecords records.
    static qNetDataCache* shareNetDataCache();
    static qNetDataCache* instance();

    // A record with room for size bytes, or null when every record is in use.
    qNetData* alloc(uint32_t size);
    void free(qNetData* record);
    void clear();
    // Destroys the instance.
    void end();

    int recordCount() const { return m_nCount; }
    size_t freeCount();
    size_t usedCount();
    qMemPoolBuddyAlloc* pool() { return m_pPool.get(); }

private:
    explicit qNetDataCache(int count);
    ~qNetDataCache();
    bool inArray(const qNetData* record) const;
    void releaseData(qNetData* record);

    int m_nCount = 0;
    std::unique_ptr<qNetData[]> m_pRecords;
    std::deque<qNetData*> m_freeList;
    std::vector<qNetData*> m_usedList;
    std::unique_ptr<qMemPoolBuddyAlloc> m_pPool;
    std::mutex m_mutex;
};
