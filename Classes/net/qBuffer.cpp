/*
 * Wraps one heap block for bounds-checked reading and writing in a chosen byte order. Writers take
 * the position by value and leave advancing to their caller, while readers take it by reference
 * and move it only on success. Each range is tested before the block is touched, and a failed test
 * goes through fail, which logs and raises the error flag. A numeric read that fails returns 0, so
 * only that flag tells it from a stored zero.
 */
#include "net/qBuffer.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"
#include "net/qByteOrder.h"

qBuffer::qBuffer() = default;

qBuffer::qBuffer(bool autoFree) : m_bAutoFree(autoFree) {}

qBuffer::qBuffer(uint32_t size, bool autoFree) : qBuffer(size, qEndianLittle, autoFree) {}

qBuffer::qBuffer(uint32_t size, qEndian order, bool autoFree) : m_eEndian(order), m_bAutoFree(autoFree) {
    if (size == 0) return;
    m_pData = static_cast<char*>(calloc(size, 1));
    // If the allocation fails the size stays 0, so later accesses are refused by the range check
    // instead of reaching a null block.
    m_uSize = m_pData ? size : 0;
}

qBuffer::~qBuffer() {
    // Without auto-free the block outlives this object and someone else has to free it.
    if (m_bAutoFree) releaseBlock();
}

void qBuffer::releaseBlock() {
    free(m_pData);
    m_pData = nullptr;
    m_uSize = 0;
}

bool qBuffer::SetSize(uint32_t size) {
    // The old contents are not carried over; the new block starts zeroed.
    releaseBlock();
    if (size == 0) return true;
    m_pData = static_cast<char*>(calloc(size, 1));
    m_uSize = m_pData ? size : 0;
    return m_pData != nullptr;
}

bool qBuffer::Attach(char* bytes, uint32_t size) {
    if (!bytes) return false;
    // The buffer takes over bytes, which must come from the C allocator if this object is to free
    // them, and must not be the block it already holds.
    releaseBlock();
    m_pData = bytes;
    m_uSize = size;
    m_uWritePos = m_uReadPos = 0;
    return true;
}

void qBuffer::Detach(bool freeBlock) {
    // When the block is not freed, the caller must already have its address, as it is forgotten
    // here.
    if (freeBlock) free(m_pData);
    m_pData = nullptr;
    m_uSize = 0;
    m_uWritePos = m_uReadPos = 0;
}

bool qBuffer::Skip(uint32_t) { return false; }

void qBuffer::Clear() {
    m_uWritePos = m_uReadPos = 0;
    if (m_pData) memset(m_pData, 0, m_uSize);
}

bool qBuffer::fits(uint32_t pos, uint32_t count) const {
    // Subtracting avoids a wrapped sum. With size 10, pos 8 and count 0xFFFFFFFF, pos + count
    // would wrap to 7 and seem to fit, but only 2 bytes are left. A count of 0 fits even without a
    // block, and at the very end.
    return pos <= m_uSize && count <= m_uSize - pos && (count == 0 || m_pData != nullptr);
}

void qBuffer::fail(const char* function, int line, const char* message) {
    // The flag stays up: Clear, Attach and Detach do not lower it.
    m_bError = true;
    engine::log::write("assertion [qIOBuffer %s:%d] %s", function, line, message);
}

bool qBuffer::writeBytes(uint32_t pos, const void* bytes, uint32_t count, const char* function, int line) {
    if (!fits(pos, count)) {
        fail(function, line, "Buffer full");
        return false;
    }
    if (count) memcpy(m_pData + pos, bytes, count);
    return true;
}

bool qBuffer::writeShort(uint32_t pos, uint16_t value, const char* function, int line) {
    const short ordered = isBigOrder() ? qBigShort(static_cast<short>(value)) : qLittleShort(static_cast<short>(value));
    // Copied as bytes, so pos needs no alignment.
    return writeBytes(pos, &ordered, 2, function, line);
}

bool qBuffer::writeLong(uint32_t pos, uint32_t value, const char* function, int line) {
    const int ordered = isBigOrder() ? qBigLong(static_cast<int>(value)) : qLittleLong(static_cast<int>(value));
    return writeBytes(pos, &ordered, 4, function, line);
}

bool qBuffer::writeFloat(uint32_t pos, float value, const char* function, int line) {
    const float ordered = isBigOrder() ? qBigFloat(value) : qLittleFloat(value);
    return writeBytes(pos, &ordered, 4, function, line);
}

bool qBuffer::writeString(uint32_t pos, const char* bytes, uint32_t length, bool emptyWritesPrefix,
                          uint32_t& written, const char* function, int line) {
    // Stays 0 on failure, so adding it to a position is harmless then.
    written = 0;
    if (length == 0) {
        if (!emptyWritesPrefix) return true;
        const uint8_t zero = 0;
        if (!writeBytes(pos, &zero, 1, function, line)) return false;
        written = 1;
        return true;
    }
    if (!bytes || length > 0xFFFF) {
        fail(function, line, "Buffer full");
        return false;
    }
    // Lengths up to 255 take a one-byte prefix, longer ones two bytes in the buffer's order: 300
    // characters occupy 302 bytes. The prefix does not show its own width, so the reader has to
    // know it.
    const uint32_t prefix = length <= 0xFF ? 1 : 2;
    // Prefix and text are tested together, so a string that does not fit leaves no lone prefix
    // behind.
    if (!fits(pos, prefix + length)) {
        fail(function, line, "Buffer full");
        return false;
    }
    if (prefix == 1) {
        const uint8_t small = static_cast<uint8_t>(length);
        writeBytes(pos, &small, 1, function, line);
    } else {
        writeShort(pos, static_cast<uint16_t>(length), function, line);
    }
    writeBytes(pos + prefix, bytes, length, function, line);
    written = prefix + length;
    return true;
}

bool qBuffer::writeFixed(uint32_t pos, const char* bytes, uint32_t length, const char* function, int line) {
    if (length == 0) return true;
    if (!bytes) {
        fail(function, line, "Buffer full");
        return false;
    }
    return writeBytes(pos, bytes, length, function, line);
}

bool qBuffer::readCheck(uint32_t pos, uint32_t count, const char* function, int line) {
    if (fits(pos, count)) return true;
    fail(function, line, "OutPos reach buffer lastest");
    return false;
}

uint8_t qBuffer::readByte(uint32_t& pos, const char* function, int line) {
    if (!readCheck(pos, 1, function, line)) return 0;
    return static_cast<uint8_t>(m_pData[pos++]);
}

uint16_t qBuffer::readShort(uint32_t& pos, const char* function, int line) {
    if (!readCheck(pos, 2, function, line)) return 0;
    const auto* at = reinterpret_cast<const unsigned char*>(m_pData + pos);
    pos += 2;
    return static_cast<uint16_t>(isBigOrder() ? qReadBigShort(at) : qReadLittleShort(at));
}

uint32_t qBuffer::readLong(uint32_t& pos, const char* function, int line) {
    if (!readCheck(pos, 4, function, line)) return 0;
    const auto* at = reinterpret_cast<const unsigned char*>(m_pData + pos);
    pos += 4;
    return static_cast<uint32_t>(isBigOrder() ? qReadBigLong(at) : qReadLittleLong(at));
}

float qBuffer::readFloat(uint32_t& pos, const char* function, int line) {
    if (!readCheck(pos, 4, function, line)) return 0;
    const auto* at = reinterpret_cast<const unsigned char*>(m_pData + pos);
    pos += 4;
    return isBigOrder() ? qReadBigFloat(at) : qReadLittleFloat(at);
}

char* qBuffer::readStringCopy(uint32_t& pos, uint32_t length, const char* function, int line) {
    // Null stands for an empty string as well as for a failure; only the failure raises the error
    // flag.
    if (length == 0) return nullptr;
    if (!readCheck(pos, length, function, line)) return nullptr;
    // One extra byte for the terminator. The caller owns the copy and releases it with free.
    char* copy = static_cast<char*>(malloc(size_t(length) + 1));
    if (!copy) {
        fail(function, line, "eOutOfMemory");
        return nullptr;
    }
    memcpy(copy, m_pData + pos, length);
    copy[length] = 0;
    pos += length;
    return copy;
}

const char* qBuffer::readStringRef(uint32_t& pos, uint32_t length, bool nullWhenEmpty, const char* function,
                                   int line) {
    if (length == 0) return nullWhenEmpty || !m_pData ? nullptr : m_pData + pos;
    if (!readCheck(pos, length, function, line)) return nullptr;
    // Points into the block with no terminator added, so use it with its length and only while the
    // block is held.
    const char* at = m_pData + pos;
    pos += length;
    return at;
}

bool qBuffer::setPosition(uint32_t& pos, uint32_t value, const char* function, int line) {
    // The end itself is allowed: with size 10, position 10 is accepted and 11 is refused.
    if (value > m_uSize) {
        fail(function, line, "pos bigger than buffer size");
        return false;
    }
    pos = value;
    return true;
}

bool qBuffer::skipPosition(uint32_t& pos, uint32_t count, const char* function, int line) {
    // Compares with the room left, so a huge count cannot wrap past the check.
    if (pos > m_uSize || count > m_uSize - pos) {
        fail(function, line, "Skip out of the buffer ranger");
        return false;
    }
    pos += count;
    return true;
}
