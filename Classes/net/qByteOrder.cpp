/*
 * Converts shorts, ints, floats and doubles between the host's byte order and a named one. A table
 * of function pointers, chosen by probing the host, holds a swap or an identity for each type and
 * order, and the qBig and qLittle calls go through it. Integers read from bytes are assembled with
 * shifts and do not need the table, while floats and doubles are copied raw and then passed
 * through it.
 */
#include "net/qByteOrder.h"

#include <cstring>

namespace {

// For each type exactly one of the big and little entries swaps; the other returns its argument.
struct Bindings {
    short (*bigShort)(short);
    int (*bigLong)(int);
    float (*bigFloat)(float);
    double (*bigDouble)(double);
    short (*littleShort)(short);
    int (*littleLong)(int);
    float (*littleFloat)(float);
    double (*littleDouble)(double);
    bool bigEndianHost;
};

// The initialisers are positional, so their order must follow the fields of Bindings: four big
// entries, four little ones, then the flag.
Bindings bindingsFor(bool bigEndianHost) {
    if (bigEndianHost)
        return {ShortNoSwap, LongNoSwap, FloatNoSwap, DoubleNoSwap,
                ShortSwap,   LongSwap,   FloatSwap,   DoubleSwap, true};
    return {ShortSwap,   LongSwap,   FloatSwap,   DoubleSwap,
            ShortNoSwap, LongNoSwap, FloatNoSwap, DoubleNoSwap, false};
}

bool detectBigEndianHost() {
    // The bytes 1, 0 read back as 1 when the low byte comes first and as 256 when the high byte
    // does.
    const unsigned char probe[2] = {1, 0};
    short value;
    memcpy(&value, probe, sizeof value);
    return value != 1;
}

// Bound at load time as well, so nothing can run through unbound entry points.
Bindings g_bindings = bindingsFor(detectBigEndianHost());

template <typename T>
T reversed(T value) {
    // Works on a byte copy, so floating-point values are reversed bit for bit instead of being
    // converted. A swapped float is only a bit pattern to store or swap back, not a number to
    // calculate with.
    unsigned char bytes[sizeof(T)];
    memcpy(bytes, &value, sizeof(T));
    // Stops halfway, as each step exchanges two bytes; for four bytes it swaps 0 with 3 and 1 with
    // 2. Going the full length would undo the work.
    for (size_t i = 0; i < sizeof(T) / 2; ++i) {
        unsigned char t = bytes[i];
        bytes[i] = bytes[sizeof(T) - 1 - i];
        bytes[sizeof(T) - 1 - i] = t;
    }
    memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
T loadRaw(const unsigned char* bytes) {
    // memcpy accepts any address, where reading through a cast pointer would need alignment.
    T value;
    memcpy(&value, bytes, sizeof(T));
    return value;
}

}  // namespace

short ShortSwap(short value) { return reversed(value); }
short ShortNoSwap(short value) { return value; }
int LongSwap(int value) { return reversed(value); }
int LongNoSwap(int value) { return value; }
float FloatSwap(float value) { return reversed(value); }
float FloatNoSwap(float value) { return value; }
double DoubleSwap(double value) { return reversed(value); }
double DoubleNoSwap(double value) { return value; }

// Bytes 0x34, 0x12 give 0x1234 on any host, because shifts work on values and not on memory
// layout.
short ShortLittle(const unsigned char* bytes) { return static_cast<short>(bytes[0] | (bytes[1] << 8)); }
short ShortBig(const unsigned char* bytes) { return static_cast<short>((bytes[0] << 8) | bytes[1]); }
int LongLittle(const unsigned char* bytes) {
    // Each byte is widened to unsigned first: shifting a promoted byte of 0x80 or more left by 24
    // would reach the sign bit of int.
    return static_cast<int>(uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                            (uint32_t(bytes[3]) << 24));
}
int LongBig(const unsigned char* bytes) {
    return static_cast<int>((uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) |
                            (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]));
}
float FloatLittle(const unsigned char* bytes) { return qLittleFloat(loadRaw<float>(bytes)); }
float FloatBig(const unsigned char* bytes) { return qBigFloat(loadRaw<float>(bytes)); }
double DoubleLittle(const unsigned char* bytes) { return qLittleDouble(loadRaw<double>(bytes)); }
double DoubleBig(const unsigned char* bytes) { return qBigDouble(loadRaw<double>(bytes)); }

// Swapping twice restores the value, so the same call serves both directions, host to wire and
// wire to host.
short qBigShort(short value) { return g_bindings.bigShort(value); }
int qBigLong(int value) { return g_bindings.bigLong(value); }
float qBigFloat(float value) { return g_bindings.bigFloat(value); }
double qBigDouble(double value) { return g_bindings.bigDouble(value); }
short qLittleShort(short value) { return g_bindings.littleShort(value); }
int qLittleLong(int value) { return g_bindings.littleLong(value); }
float qLittleFloat(float value) { return g_bindings.littleFloat(value); }
double qLittleDouble(double value) { return g_bindings.littleDouble(value); }

short qReadBigShort(const unsigned char* bytes) { return ShortBig(bytes); }
int qReadBigLong(const unsigned char* bytes) { return LongBig(bytes); }
float qReadBigFloat(const unsigned char* bytes) { return FloatBig(bytes); }
double qReadBigDouble(const unsigned char* bytes) { return DoubleBig(bytes); }
short qReadLittleShort(const unsigned char* bytes) { return ShortLittle(bytes); }
int qReadLittleLong(const unsigned char* bytes) { return LongLittle(bytes); }
float qReadLittleFloat(const unsigned char* bytes) { return FloatLittle(bytes); }
double qReadLittleDouble(const unsigned char* bytes) { return DoubleLittle(bytes); }

bool qIsBigEndian() { return g_bindings.bigEndianHost; }

// Rebinding to the same functions is skipped so that a late call cannot race a running worker.
void __Initial() {
    // The host order cannot change while the program runs, so once the load-time binding is done
    // this finds nothing to replace.
    const bool big = detectBigEndianHost();
    if (g_bindings.bigEndianHost != big) g_bindings = bindingsFor(big);
}
void internal_Initial() { __Initial(); }
