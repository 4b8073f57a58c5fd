/*
 * Turns typed put and get calls into checked accesses on a qBuffer block, with static dispatch:
 * each class casts itself to Derived and reaches the protected helpers through qBuffer's friend
 * declarations. A sequential put hands the current write position to a helper and moves that
 * position only after the write went through. A get passes the read position by reference, so the
 * helper itself moves it. The forms that take a position as first argument use the same write
 * helpers but discard the distance.
 */
#pragma once
// The put and get families, written once and shared by the write, read and read/write buffers.
// Derived supplies writePos()/readPos() and whether an empty string still writes its 0 prefix.
#include <cstdint>
#include <cstring>
#include <string>

#include "net/qBuffer.h"

template <class Derived>
class qWriteOps {
public:
    // A single byte has no byte order, so it skips the order-aware helpers used for the wider
    // types.
    bool Put(unsigned char value) { return putRaw(&value, 1); }
    bool Put(signed char value) { return putRaw(&value, 1); }
    // The cast to the unsigned type keeps the bit pattern, so -2 is handed on as 0xFFFE and
    // GetShort casts it back to -2.
    bool Put(short value) { return advance(self().writeShort(pos(), uint16_t(value), __func__, __LINE__), 2); }
    bool Put(unsigned short value) { return advance(self().writeShort(pos(), value, __func__, __LINE__), 2); }
    bool Put(int value) { return advance(self().writeLong(pos(), uint32_t(value), __func__, __LINE__), 4); }
    bool Put(unsigned int value) { return advance(self().writeLong(pos(), value, __func__, __LINE__), 4); }
    bool Put(float value) { return advance(self().writeFloat(pos(), value, __func__, __LINE__), 4); }

    bool Put(const char* bytes, uint32_t length) {
        // Stays 0 unless the helper reports a distance. The position cannot simply move by length,
        // because the prefix and the empty-string rule of Derived change how much is written.
        uint32_t written = 0;
        const bool ok = self().writeString(pos(), bytes, length, Derived::kEmptyStringWritesPrefix, written,
                                           __func__, __LINE__);
        pos() += written;
        return ok;
    }
    // A null text becomes length 0 here, since strlen must not see a null pointer.
    bool Put(const char* text) { return Put(text, text ? uint32_t(strlen(text)) : 0); }
    bool Put(const std::string& text, uint32_t length) { return Put(text.data(), clip(text, length)); }
    bool Put(const std::string& text) { return Put(text.data(), uint32_t(text.size())); }

    bool PutFix(const char* bytes, uint32_t length) {
        // The position moves by exactly length, which leaves no room for a prefix: the reader has
        // to know the length and ask for it with GetString(length).
        return advance(self().writeFixed(pos(), bytes, length, __func__, __LINE__), length);
    }
    bool PutFix(const char* text) { return PutFix(text, text ? uint32_t(strlen(text)) : 0); }
    bool PutFix(const std::string& text, uint32_t length) { return PutFix(text.data(), clip(text, length)); }
    bool PutFix(const std::string& text) { return PutFix(text.data(), uint32_t(text.size())); }

    // Positional forms: write at `at`, leave the write position alone.
    bool Put(uint32_t at, unsigned char value) { return self().writeBytes(at, &value, 1, __func__, __LINE__); }
    bool Put(uint32_t at, signed char value) { return self().writeBytes(at, &value, 1, __func__, __LINE__); }
    bool Put(uint32_t at, short value) { return self().writeShort(at, uint16_t(value), __func__, __LINE__); }
    bool Put(uint32_t at, unsigned short value) { return self().writeShort(at, value, __func__, __LINE__); }
    bool Put(uint32_t at, int value) { return self().writeLong(at, uint32_t(value), __func__, __LINE__); }
    bool Put(uint32_t at, unsigned int value) { return self().writeLong(at, value, __func__, __LINE__); }
    bool Put(uint32_t at, float value) { return self().writeFloat(at, value, __func__, __LINE__); }
    bool Put(uint32_t at, const char* bytes, uint32_t length) {
        // Needed by the helper's signature only; the distance is dropped because the write
        // position stays put.
        uint32_t written = 0;
        return self().writeString(at, bytes, length, Derived::kEmptyStringWritesPrefix, written, __func__,
                                  __LINE__);
    }
    bool Put(uint32_t at, const char* text) { return Put(at, text, text ? uint32_t(strlen(text)) : 0); }
    bool Put(uint32_t at, const std::string& text, uint32_t length) { return Put(at, text.data(), clip(text, length)); }
    bool Put(uint32_t at, const std::string& text) { return Put(at, text.data(), uint32_t(text.size())); }
    bool PutFix(uint32_t at, const char* bytes, uint32_t length) {
        return self().writeFixed(at, bytes, length, __func__, __LINE__);
    }
    bool PutFix(uint32_t at, const char* text) { return PutFix(at, text, text ? uint32_t(strlen(text)) : 0); }
    bool PutFix(uint32_t at, const std::string& text, uint32_t length) {
        return PutFix(at, text.data(), clip(text, length));
    }
    bool PutFix(uint32_t at, const std::string& text) { return PutFix(at, text.data(), uint32_t(text.size())); }

private:
    // Valid only when the object really is a Derived, so a buffer class must pass itself as the
    // template argument.
    Derived& self() { return static_cast<Derived&>(*this); }
    uint32_t& pos() { return self().writePos(); }
    // Keeps a requested length inside the string: for "abc", 10 gives 3 and 2 gives 2. Without it
    // the helpers would read past the end of text.data().
    static uint32_t clip(const std::string& text, uint32_t length) {
        return length < text.size() ? length : uint32_t(text.size());
    }
    bool putRaw(const void* bytes, uint32_t count) {
        return advance(self().writeBytes(pos(), bytes, count, __func__, __LINE__), count);
    }
    // The write has already run when this is entered, because it is evaluated as the argument; it
    // therefore used the old position. A refused write leaves the position where it was, so a
    // later put starts at the same place.
    bool advance(bool ok, uint32_t count) {
        if (ok) pos() += count;
        return ok;
    }
};

template <class Derived>
class qReadOps {
public:
    // The gets return only a value, so a caller tells a real value from a failed read by checking
    // HasError().
    signed char GetChar() { return static_cast<signed char>(self().readByte(pos(), __func__, __LINE__)); }
    unsigned char GetUChar() { return self().readByte(pos(), __func__, __LINE__); }
    short GetShort() { return static_cast<short>(self().readShort(pos(), __func__, __LINE__)); }
    unsigned short GetUShort() { return self().readShort(pos(), __func__, __LINE__); }
    int GetInt() { return static_cast<int>(self().readLong(pos(), __func__, __LINE__)); }
    unsigned int GetUInt() { return self().readLong(pos(), __func__, __LINE__); }
    float GetFloat() { return self().readFloat(pos(), __func__, __LINE__); }

    // A new zero-terminated copy the caller frees; null for length 0 or when it does not fit.
    char* GetString(uint32_t length) { return self().readStringCopy(pos(), length, __func__, __LINE__); }
    char* GetString() {
        // Works on a copy of the position so that prefix and text are consumed together or not at
        // all. With the position at 10 and a prefix of 3, the copy goes to 11, then to 14, and
        // only then is 14 stored.
        uint32_t at = pos();
        const uint32_t length = self().readByte(at, __func__, __LINE__);
        // An unmoved copy means that not even the prefix byte could be read.
        if (at == pos()) return nullptr;
        char* copy = self().readStringCopy(at, length, __func__, __LINE__);
        // Null is also the normal result for length 0, so that case still steps over the prefix.
        // Any other null is a failure and leaves the position on the prefix.
        if (copy || length == 0) pos() = at;
        return copy;
    }
    // Points into the block, no copy and no terminator.
    const char* GetStringRef(uint32_t length) {
        return self().readStringRef(pos(), length, Derived::kNullRefWhenEmpty, __func__, __LINE__);
    }
    const char* GetStringRef() {
        // Same all-or-nothing stepping as GetString(). The returned pointer must not be used after
        // SetSize, which replaces the block.
        uint32_t at = pos();
        const uint32_t length = self().readByte(at, __func__, __LINE__);
        if (at == pos()) return nullptr;
        const char* ref = self().readStringRef(at, length, Derived::kNullRefWhenEmpty, __func__, __LINE__);
        if (ref || length == 0) pos() = at;
        return ref;
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    uint32_t& pos() { return self().readPos(); }
};
