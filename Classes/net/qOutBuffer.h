/*
 * Keeps a read position over qBuffer's data and lends it to qReadOps, which takes the derived
 * class as its template argument and is a friend so that it can reach readPos().
 */
#pragma once
// Read buffer: values come out at the read position.
#include "net/qBufferOps.h"

class qOutBuffer : public qBuffer, public qReadOps<qOutBuffer> {
public:
    static constexpr bool kNullRefWhenEmpty = false;

    using qBuffer::qBuffer;

    bool Skip(uint32_t count) override { return skipPosition(m_uReadPos, count, __func__, __LINE__); }
    virtual uint32_t GetPos() { return m_uReadPos; }
    virtual bool SetPos(uint32_t pos) { return setPosition(m_uReadPos, pos, __func__, __LINE__); }
    // Does not check the position against m_uSize; GetLeftSize() tells how much may be read from
    // here.
    char* GetCurAddr() { return m_pData ? m_pData + m_uReadPos : nullptr; }
    // Bytes not yet read.
    uint32_t GetLeftSize() const { return m_uReadPos < m_uSize ? m_uSize - m_uReadPos : 0; }

private:
    uint32_t& readPos() { return m_uReadPos; }
    friend class qReadOps<qOutBuffer>;
};
