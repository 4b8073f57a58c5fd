/*
 * Pairs a byte block with a single write position, which the shared write operations advance
 * through writePos().
 */
#pragma once
// Write buffer: values go in at the write position.
#include "net/qBufferOps.h"

class qInBuffer : public qBuffer, public qWriteOps<qInBuffer> {
public:
    static constexpr bool kEmptyStringWritesPrefix = false;

    using qBuffer::qBuffer;

    // Moves the write position without storing anything, so skipped bytes keep whatever the block
    // held.
    bool Skip(uint32_t count) override { return skipPosition(m_uWritePos, count, __func__, __LINE__); }
    virtual uint32_t GetPos() { return m_uWritePos; }
    virtual bool SetPos(uint32_t pos) { return setPosition(m_uWritePos, pos, __func__, __LINE__); }
    char* GetCurAddr() { return m_pData ? m_pData + m_uWritePos : nullptr; }

private:
    uint32_t& writePos() { return m_uWritePos; }
    friend class qWriteOps<qInBuffer>;
};
