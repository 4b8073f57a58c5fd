#pragma once
// A block of bytes with a capacity and a byte order: the common base of the packet buffers.
// Nothing is ever read or written outside [0, capacity): an access that does not fit logs an
// assertion, changes nothing and leaves the error flag set for the caller to check.
#include <cstdint>

using qEndian = int;
constexpr qEndian qEndianLittle = 0;
constexpr qEndian qEndianBig = 1;

template <class> class qWriteOps;
template <class> class qReadOps;

class qBuffer {
public:
    qBuffer();
    explicit qBuffer(bool autoFree);
    qBuffer(uint32_t size, bool autoFree);
    qBuffer(uint32_t size, qEndian order, bool autoFree);
    qBuffer(const qBuffer&) = delete;
    qBuffer& operator=(const qBuffer&) = delete;
    virtual ~qBuffer();

    virtual char* GetData() { return m_pData; }
    virtual uint32_t GetSize() { return m_uSize; }
    // Replaces the block with a new zero-filled one; positions stay as they were.
    virtual bool SetSize(uint32_t size);
    virtual void SetEndian(qEndian order) { m_eEndian = order; }
    virtual qEndian GetEndian() { return m_eEndian; }
    // Takes bytes as the block (owned like one of ours while auto-free is set).
    virtual bool Attach(char* bytes, uint32_t size);
    virtual void Detach(bool free);
    virtual bool Skip(uint32_t count);
    virtual void Clear();

    void setAutoFree(bool flag) { m_bAutoFree = flag; }
    // Set by any access that did not fit; stays set until cleared.
    bool HasError() const { return m_bError; }
    void ClearError() { m_bError = false; }

protected:
    bool isBigOrder() const { return m_eEndian == qEndianBig; }
    bool fits(uint32_t pos, uint32_t count) const;
    void fail(const char* function, int line, const char* message);
    void releaseBlock();

    bool writeBytes(uint32_t pos, const void* bytes, uint32_t count, const char* function, int line);
    bool writeShort(uint32_t pos, uint16_t value, const char* function, int line);
    bool writeLong(uint32_t pos, uint32_t value, const char* function, int line);
    bool writeFloat(uint32_t pos, float value, const char* function, int line);
    // Length-prefixed string; `written` is how far the write position must move.
    bool writeString(uint32_t pos, const char* bytes, uint32_t length, bool emptyWritesPrefix,
                     uint32_t& written, const char* function, int line);
    bool writeFixed(uint32_t pos, const char* bytes, uint32_t length, const char* function, int line);

    bool readCheck(uint32_t pos, uint32_t count, const char* function, int line);
    uint8_t readByte(uint32_t& pos, const char* function, int line);
    uint16_t readShort(uint32_t& pos, const char* function, int line);
    uint32_t readLong(uint32_t& pos, const char* function, int line);
    float readFloat(uint32_t& pos, const char* function, int line);
    char* readStringCopy(uint32_t& pos, uint32_t length, const char* function, int line);
    const char* readStringRef(uint32_t& pos, uint32_t length, bool nullWhenEmpty, const char* function,
                              int line);
    bool setPosition(uint32_t& pos, uint32_t value, const char* function, int line);
    bool skipPosition(uint32_t& pos, uint32_t count, const char* function, int line);

    char* m_pData = nullptr;
    uint32_t m_uWritePos = 0;
    uint32_t m_uReadPos = 0;
    uint32_t m_uSize = 0;
    qEndian m_eEndian = qEndianLittle;
    bool m_bAutoFree = true;
    bool m_bError = false;

    template <class> friend class qWriteOps;
    template <class> friend class qReadOps;
};
