/*
 * Keeps one process-wide cache of packet records and moves each record between a free list and a
 * used list. A request takes the record at the front of the free list and fetches its bytes from
 * the buddy pool, or from the C allocator when the pool gives none of its own; giving the record
 * back releases the bytes and puts it at the end. The file's own mutex guards creating and
 * destroying the instance, and the member mutex guards the two lists and the pool calls made with
 * them.
 */
#include "net/qNetDataCache.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/platform/Log.h"

namespace {
std::atomic<qNetDataCache*> g_cache{nullptr};
std::mutex g_instanceMutex;
}  // namespace

qNetDataCache* qNetDataCache::create(int count) {
    std::lock_guard lock(g_instanceMutex);
    // Destroying the old cache also ends its records and pool, so pointers obtained from it must
    // no longer be used.
    delete g_cache.exchange(nullptr);
    auto* cache = new qNetDataCache(count > 0 ? count : 1);
    g_cache.store(cache);
    return cache;
}

qNetDataCache* qNetDataCache::shareNetDataCache() {
    if (qNetDataCache* cache = g_cache.load()) return cache;
    {
        // This scope has to close before create() is called: create() takes the same mutex, which
        // is not recursive, and would deadlock.
        std::lock_guard lock(g_instanceMutex);
        if (qNetDataCache* cache = g_cache.load()) return cache;
    }
    return create(kDefaultRecords);
}

qNetDataCache* qNetDataCache::instance() { return g_cache.load(); }

qNetDataCache::qNetDataCache(int count)
    : m_nCount(count), m_pRecords(std::make_unique<qNetData[]>(size_t(count))) {
    for (int i = 0; i < count; ++i) m_freeList.push_back(&m_pRecords[size_t(i)]);
    m_usedList.reserve(size_t(count));
    // The pool is needed for every packet; a short failure at start-up is waited out.
    for (int attempt = 0; !m_pPool; ++attempt) {
        m_pPool.reset(qMemPoolBuddyAlloc::create(kPoolBytes, kPoolUnit));
        if (!m_pPool) {
            engine::log::write("qNetDataCache: packet pool not created, retrying (%d)", attempt + 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

qNetDataCache::~qNetDataCache() {
    // Moves the used records to the free list while the pool still exists, so the loop below meets
    // every record. Only those made outside the array are deleted one by one; the array frees its
    // own.
    clear();
    for (qNetData* record : m_freeList)
        if (!inArray(record)) delete record;
}

bool qNetDataCache::inArray(const qNetData* record) const {
    return record >= &m_pRecords[0] && record < &m_pRecords[0] + m_nCount;
}

qNetData* qNetDataCache::alloc(uint32_t size) {
    std::lock_guard lock(m_mutex);
    if (m_freeList.empty()) return nullptr;
    qNetData* record = m_freeList.front();
    m_freeList.pop_front();
    m_usedList.push_back(record);
    if (size > 0) {
        record->data = static_cast<char*>(m_pPool->alloc(size));
        // An address outside the pool's block must not go back to the pool. Clearing fromPool
        // sends it to the C allocator in releaseData().
        if (record->data && m_pPool->owns(record->data)) {
            record->fromPool = true;
            record->pooledSize = size;
        } else {
            // The pool's own fallback block is released by address like any C block.
            if (!record->data) record->data = static_cast<char*>(calloc(size, 1));
            record->fromPool = false;
            record->pooledSize = 0;
        }
    }
    return record;
}

void qNetDataCache::releaseData(qNetData* record) {
    if (record->fromPool)
        m_pPool->free(record->data, record->pooledSize);
    else
        ::free(record->data);
    record->reset();
}

// A record in neither list was made outside the cache and is adopted: a cache of 50 idle records
// then holds 51 free ones. The repeat check comes before releaseData(), or the same bytes would be
// released twice.
void qNetDataCache::free(qNetData* record) {
    if (!record) return;
    std::lock_guard lock(m_mutex);
    auto used = std::find(m_usedList.begin(), m_usedList.end(), record);
    if (used != m_usedList.end()) {
        m_usedList.erase(used);
    } else if (std::find(m_freeList.begin(), m_freeList.end(), record) != m_freeList.end()) {
        engine::log::write("qNetDataCache: record %p freed twice", static_cast<void*>(record));
        return;
    }
    releaseData(record);
    m_freeList.push_back(record);
}

void qNetDataCache::clear() {
    std::lock_guard lock(m_mutex);
    for (qNetData* record : m_usedList) {
        releaseData(record);
        m_freeList.push_back(record);
    }
    m_usedList.clear();
}

void qNetDataCache::end() {
    std::lock_guard lock(g_instanceMutex);
    if (g_cache.load() == this) g_cache.store(nullptr);
    // The lock held here is on the file's mutex, not on a member, so it can still be released
    // after the object is gone.
    delete this;
}

size_t qNetDataCache::freeCount() {
    std::lock_guard lock(m_mutex);
    return m_freeList.size();
}

size_t qNetDataCache::usedCount() {
    std::lock_guard lock(m_mutex);
    return m_usedList.size();
}
