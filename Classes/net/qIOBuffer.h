/*
 * Combines the write and read operations over one block with two separate positions. Writing
 * advances one and reading the other, and the bytes between them are the unread ones. Consumed
 * space at the front is not reusable until Move() is called.
 */
#pragma once
// Read/write staging buffer: written at one end, read at the other, compacted with Move().
#include "net/qBufferOps.h"

class qIOBuffer : public qBuffer, public qWriteOps<qIOBuffer>, public qReadOps<qIOBuffer> {
public:
    static constexpr bool kEmptyStringWritesPrefix = true;
    static constexpr bool kNullRefWhenEmpty = true;

    using qBuffer::qBuffer;

    bool InSkip(uint32_t count) { return skipPosition(m_uWritePos, count, __func__, __LINE__); }
    uint32_t InGetPos() const { return m_uWritePos; }
    bool InSetPos(uint32_t pos) { return setPosition(m_uWritePos, pos, __func__, __LINE__); }
    char* InGetCurAddr() { return m_pData ? m_pData + m_uWritePos : nullptr; }
    bool OutSkip(uint32_t count) { return skipPosition(m_uReadPos, count, __func__, __LINE__); }
    uint32_t OutGetPos() const { return m_uReadPos; }
    bool OutSetPos(uint32_t pos) { return setPosition(m_uReadPos, pos, __func__, __LINE__); }
    char* OutGetCurAddr() { return m_pData ? m_pData + m_uReadPos : nullptr; }

    // Counts only the room behind the write position. With size 16, write position 10 and read
    // position 4 it gives 6; after Move() it gives 10.
    uint32_t GetFreeSize() const { return m_uWritePos < m_uSize ? m_uSize - m_uWritePos : 0; }
    uint32_t GetInusingSize() const { return m_uWritePos > m_uReadPos ? m_uWritePos - m_uReadPos : 0; }
    // Moves the unread bytes to the start of the block.
    void Move();

private:
    // The operation templates reach the two positions through these accessors, hence the friend
    // declarations.
    uint32_t& writePos() { return m_uWritePos; }
    uint32_t& readPos() { return m_uReadPos; }
    friend class qWriteOps<qIOBuffer>;
    friend class qReadOps<qIOBuffer>;
};
