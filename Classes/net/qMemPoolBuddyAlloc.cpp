#include "net/qMemPoolBuddyAlloc.h"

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
    return true;
}

bool qMemPoolBuddyAlloc::owns(const void* block) const {
    const char* at = static_cast<const char*>(block);
    return at >= m_pBase && at < m_pEnd;
}

void* qMemPoolBuddyAlloc::alloc(uint32_t size) {
    const uint32_t rounded = qFixSize(size);
    const uint32_t units = rounded / m_uUnit ? rounded / m_uUnit : 1;
    const int offset = rounded == 0 ? -1 : qBuddy_alloc(m_pTree, int(units));
    if (offset < 0) return malloc(size ? size : 1);
    const uint32_t bytes = uint32_t(qBuddy_size(m_pTree, offset)) * m_uUnit;
    m_uInUse += bytes;
    char* block = m_pBase + size_t(offset) * m_uUnit;
    memset(block, 0, bytes);
    return block;
}

void qMemPoolBuddyAlloc::free(void* block, uint32_t) {
    if (!block) return;
    if (!owns(block)) {
        ::free(block);
        return;
    }
    const int offset = int((static_cast<char*>(block) - m_pBase) / m_uUnit);
    m_uInUse -= uint32_t(qBuddy_size(m_pTree, offset)) * m_uUnit;
    qBuddy_free(m_pTree, offset);
}

void qMemPoolBuddyAlloc::clear() {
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
