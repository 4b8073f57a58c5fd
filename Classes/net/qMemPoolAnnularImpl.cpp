/*
 * Hands out byte blocks from one fixed allocation used as a ring. alloc() advances the head and
 * free() advances the tail, so blocks are returned in the order they were taken. A block is never
 * split across the end: the leftover there is set aside as a gap and counted as in use until the
 * tail passes it. In use plus left always equals the total, and the pool takes no lock itself.
 */
#include "net/qMemPoolAnnularImpl.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

qMemPoolAnnularImpl* qMemPoolAnnularImpl::create() { return create(kDefaultSize); }

qMemPoolAnnularImpl* qMemPoolAnnularImpl::create(uint32_t size) {
    auto* pool = new qMemPoolAnnularImpl();
    if (pool->init(size ? size : kDefaultSize)) return pool;
    delete pool;
    return nullptr;
}

qMemPoolAnnularImpl::~qMemPoolAnnularImpl() { ::free(m_pBase); }

bool qMemPoolAnnularImpl::init(uint32_t size) {
    m_pBase = static_cast<char*>(calloc(size, 1));
    if (!m_pBase) return false;
    m_uTotal = size;
    m_pEnd = m_pBase + size;
    reset();
    return true;
}

// Also run when the last block is returned, so an empty pool offers its whole size in one piece
// again.
void qMemPoolAnnularImpl::reset() {
    m_pHead = m_pTail = m_pBase;
    m_uInUse = 0;
    m_uLeft = m_uTotal;
    m_uUnusable = 0;
}

void* qMemPoolAnnularImpl::alloc(uint32_t size) {
    if (m_uLeft < size) {
        engine::log::write("qMemPoolAnularImpl-alloc is Lack, left %u", m_uLeft);
        return nullptr;
    }
    // When the head has caught up with the tail, what is left lies between them.
    const bool tailAhead = m_pHead < m_pTail || (m_pHead == m_pTail && m_uInUse > 0);
    const uint32_t contiguous = uint32_t(tailAhead ? m_pTail - m_pHead : m_pEnd - m_pHead);
    if (contiguous < size) {
        // With the tail ahead, wrapping would run into live blocks. Otherwise the free bytes at
        // the base are what is left minus the piece at the end.
        if (tailAhead || m_uLeft - contiguous < size) {
            engine::log::write("qMemPoolAnularImpl-alloc is Lack, don't hava continuous memory for size %u", size);
            return nullptr;
        }
        // In a pool of 100, take 40 and 40, free the first, then ask for 30: only 20 remain at the
        // end, so they become the gap and the block starts at the base.
        m_uLeft -= contiguous;
        m_uInUse += contiguous;
        m_uUnusable = contiguous;
        m_pHead = m_pBase;
    }
    char* block = m_pHead;
    m_pHead += size;
    m_uLeft -= size;
    m_uInUse += size;
    return block;
}

void qMemPoolAnnularImpl::logInvalidAddress(const void* block) const {
    engine::log::write("qMemPoolAnnularImpl-free memory addr is invalid, Inusing %p, free %p",
                       static_cast<const void*>(m_pTail), block);
}

void qMemPoolAnnularImpl::free(void* block, uint32_t size) {
    char* at = static_cast<char*>(block);
    if (!at || at < m_pBase || at >= m_pEnd || m_uInUse == 0) {
        logInvalidAddress(block);
        return;
    }
    const uint32_t used = uint32_t(m_pTail < m_pHead ? m_pHead - m_pTail : m_pEnd - m_pTail);
    if (used + m_uUnusable < size) {
        engine::log::write(
            "qMemPoolAnnularImpl-free memory size is invalid, cur addr Inusing size %u, free size %u", used, size);
        return;
    }
    // The oldest block may sit at the base when the tail only has the wrap gap left before the end.
    if (at != m_pTail && m_uUnusable > 0 && m_pTail + m_uUnusable == m_pEnd && at == m_pBase) {
        // Once the second 40 is freed the tail stands at 80, with the gap of 20 up to the end;
        // freeing the block at the base gives the gap back first.
        m_uLeft += m_uUnusable;
        m_uInUse -= m_uUnusable;
        m_uUnusable = 0;
        m_pTail = m_pBase;
    }
    // A block that is not the oldest is logged and stays in use.
    if (at != m_pTail || size > m_uInUse || size > uint32_t(m_pEnd - at)) {
        logInvalidAddress(block);
        return;
    }
    // Zeroed again, as calloc() left it, so the next block here starts out clear.
    memset(at, 0, size);
    m_pTail += size;
    if (m_pTail == m_pEnd) m_pTail = m_pBase;
    m_uLeft += size;
    m_uInUse -= size;
    if (m_uInUse == 0) reset();
}

void qMemPoolAnnularImpl::clear() {
    memset(m_pBase, 0, m_uTotal);
    reset();
}

void qMemPoolAnnularImpl::dump() {
    engine::log::write("-----------------qMemPoolAnularImpl:dump Start-----------------------");
    engine::log::write("----PoolSize %u", m_uTotal);
    engine::log::write("----Inusing\t%u", m_uInUse);
    engine::log::write("----LeftSize\t%u", m_uLeft);
    engine::log::write("----Unusing\t%u", m_uUnusable);
    engine::log::write("-----------------qMemPoolAnularImpl:dump End-----------------------");
}
