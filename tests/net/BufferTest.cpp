/*
 * Pins down the byte layout and the position rules of the network buffers. qInBuffer is written,
 * qOutBuffer is read, and qIOBuffer does both with a separate position for each. The tests put
 * values or attach a raw block, then compare bytes and positions. They also cover strings with a
 * length prefix, accesses that do not fit, and who owns a block after Attach and Detach.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "net/qByteOrder.h"
#include "net/qIOBuffer.h"
#include "net/qInBuffer.h"
#include "net/qOutBuffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies from the start of the block, whatever the current position is. The count must not exceed
// the block's size, since nothing here checks it.
Bytes contents(qBuffer& buffer, uint32_t count) {
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.GetData());
    return Bytes(data, data + count);
}

// The put member is a plain function pointer, so its lambdas cannot capture anything. The capacity
// has to equal the number of expected bytes, because the test compares the whole block and also
// expects the position at its end.
struct PutCase {
    const char* name;
    qEndian order;
    uint32_t capacity;
    void (*put)(qInBuffer&);
    Bytes expected;
};

TEST(ByteBuffers, PutsWriteTheExpectedBytesInEitherOrder) {
    // 10000 is 0x2710, so its bytes are 10 27 00 00 in little order and 00 00 27 10 in big order.
    // The short -2 is 0xFFFE.
    const PutCase cases[] = {
        {"int 0 then uint 10000, little", qEndianLittle, 8,
         [](qInBuffer& b) { b.Put(0); b.Put(10000u); }, {0, 0, 0, 0, 0x10, 0x27, 0, 0}},
        {"int 0 then uint 10000, big", qEndianBig, 8,
         [](qInBuffer& b) { b.Put(0); b.Put(10000u); }, {0, 0, 0, 0, 0, 0, 0x27, 0x10}},
        {"short and ushort, big", qEndianBig, 4,
         [](qInBuffer& b) { b.Put(short(-2)); b.Put((unsigned short)0x1234); }, {0xFF, 0xFE, 0x12, 0x34}},
        {"float 1.0, little", qEndianLittle, 4, [](qInBuffer& b) { b.Put(1.0f); }, {0, 0, 0x80, 0x3F}},
        {"float 1.0, big", qEndianBig, 4, [](qInBuffer& b) { b.Put(1.0f); }, {0x3F, 0x80, 0, 0}},
        {"string abc", qEndianLittle, 4, [](qInBuffer& b) { b.Put("abc"); }, {3, 'a', 'b', 'c'}},
        {"fixed string has no prefix", qEndianLittle, 3, [](qInBuffer& b) { b.PutFix("abc"); }, {'a', 'b', 'c'}},
        {"signed and unsigned char", qEndianLittle, 2,
         [](qInBuffer& b) { b.Put((signed char)-1); b.Put((unsigned char)7); }, {0xFF, 7}},
    };
    for (const PutCase& c : cases) {
        qInBuffer buffer(c.capacity, c.order, true);
        c.put(buffer);
        EXPECT_EQ(contents(buffer, c.capacity), c.expected) << c.name;
        EXPECT_EQ(buffer.GetPos(), c.expected.size()) << c.name;
        EXPECT_FALSE(buffer.HasError()) << c.name;
    }
}

TEST(ByteBuffers, StringPrefixIsOneByteUpTo255AndTwoBytesBeyond) {
    qInBuffer buffer(400, true);
    buffer.Put(std::string(300, 'x'));
    // 300 is 0x012C, stored low byte first as 2C 01. Two prefix bytes and 300 characters put the
    // position at 302.
    EXPECT_EQ(contents(buffer, 3), (Bytes{0x2C, 0x01, 'x'}));
    EXPECT_EQ(buffer.GetPos(), 302u);

    // 255 is the longest text with a one-byte prefix, so the position ends at 1 + 255 = 256.
    qInBuffer small(300, true);
    small.Put(std::string(255, 'y'));
    EXPECT_EQ(contents(small, 2), (Bytes{0xFF, 'y'}));
    EXPECT_EQ(small.GetPos(), 256u);
}

TEST(ByteBuffers, EmptyStringWritesNothingOnWriteBufferButAZeroPrefixOnReadWriteBuffer) {
    qInBuffer in(4, true);
    in.Put("");
    EXPECT_EQ(in.GetPos(), 0u);
    qIOBuffer io(4, true);
    // A nonzero mark, so the 0 read below must have been written by Put and was not there before.
    io.GetData()[0] = 9;
    io.Put("");
    EXPECT_EQ(io.InGetPos(), 1u);
    EXPECT_EQ(io.GetData()[0], 0);
}

TEST(ByteBuffers, PositionalPutLeavesTheWritePositionAlone) {
    qInBuffer buffer(8, true);
    buffer.Put((unsigned char)1);
    // The unsigned first argument is an offset: the prefix 2 goes to byte 4 and the letters to
    // bytes 5 and 6. The next ordinary Put would still write at byte 1.
    buffer.Put(4u, "ab");
    EXPECT_EQ(contents(buffer, 8), (Bytes{1, 0, 0, 0, 2, 'a', 'b', 0}));
    EXPECT_EQ(buffer.GetPos(), 1u);
}

TEST(ByteBuffers, GetStringCopiesWithATerminatorAndReadsTheLengthUnsigned) {
    // The source has no terminator, so the copy has to get its own.
    char abc[] = {3, 'a', 'b', 'c'};
    qOutBuffer out(false);
    out.Attach(abc, sizeof abc);
    char* copy = out.GetString();
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(out.GetPos(), 4u);
    // The copy belongs to the caller and is released with free.
    free(copy);
    // The array is on the stack, so the buffer must let go of it without freeing it.
    out.Detach(false);

    std::vector<char> long200(201, 'z');
    // As a signed char, 200 would read as -56. The full length and the position 201 show that the
    // prefix is taken as unsigned.
    long200[0] = char(200);
    out.Attach(long200.data(), uint32_t(long200.size()));
    copy = out.GetString();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(strlen(copy), 200u);
    EXPECT_EQ(out.GetPos(), 201u);
    free(copy);
    out.Detach(false);
}

TEST(ByteBuffers, ReadsReturnValuesInTheBufferOrder) {
    unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE};
    qOutBuffer little(false);
    little.Attach(reinterpret_cast<char*>(bytes), sizeof bytes);
    // The bytes 12 34 56 78 read low byte first give 0x78563412. No order was set here, so this is
    // the default.
    EXPECT_EQ(little.GetUInt(), 0x78563412u);
    EXPECT_EQ(little.GetShort(), short(0xFEFF));
    little.Detach(false);
    qOutBuffer big(false);
    big.Attach(reinterpret_cast<char*>(bytes), sizeof bytes);
    big.SetEndian(qEndianBig);
    EXPECT_EQ(big.GetInt(), 0x12345678);
    EXPECT_EQ(big.GetUShort(), 0xFFFEu);
    big.Detach(false);
    EXPECT_EQ(qReadBigLong(bytes), 0x12345678);
    EXPECT_EQ(qReadLittleShort(bytes), 0x3412);
    // Applying the conversion twice gives the value back whether or not the host has to swap
    // bytes.
    EXPECT_EQ(qBigLong(qBigLong(0x01020304)), 0x01020304);
}

TEST(ByteBuffers, MoveCompactsUnreadBytesOrClearsWhenAllWereRead) {
    qIOBuffer buffer(16, true);
    // Writes 1 to 10. After four are skipped, Move must bring 5 to 10 to the front, with the write
    // position at 6 and the read position at 0.
    for (int i = 0; i < 10; ++i) buffer.Put((unsigned char)(i + 1));
    buffer.OutSkip(4);
    buffer.Move();
    EXPECT_EQ(buffer.OutGetPos(), 0u);
    EXPECT_EQ(buffer.InGetPos(), 6u);
    EXPECT_EQ(contents(buffer, 6), (Bytes{5, 6, 7, 8, 9, 10}));

    buffer.OutSkip(6);
    buffer.Move();
    EXPECT_EQ(buffer.InGetPos(), 0u);
    EXPECT_EQ(buffer.OutGetPos(), 0u);
    // With nothing left to read, Move also zeroes all 16 bytes instead of only resetting the
    // positions.
    EXPECT_EQ(contents(buffer, 16), Bytes(16, 0));
}

// Every access that does not fit logs its assertion and touches nothing outside the block.
TEST(ByteBuffers, AccessesPastTheEndAreRefusedAndLogged) {
    nettest::LogCapture log;
    // Only the first 4 of the 8 bytes are attached; the rest stand guard, and a write past the end
    // would change their 0x55.
    std::vector<char> guarded(8, char(0x55));
    qInBuffer in(false);
    in.Attach(guarded.data(), 4);
    in.Put((unsigned char)1);
    // Three bytes are free. An int and the unprefixed "abcd" need 4, the prefixed "abcd" needs 5,
    // and an int at offset 2 would end at 6, beyond the 4 attached.
    EXPECT_FALSE(in.Put(7));
    EXPECT_FALSE(in.Put("abcd"));
    EXPECT_FALSE(in.PutFix("abcd"));
    EXPECT_FALSE(in.Put(2u, 5));
    EXPECT_TRUE(log.contains("Buffer full"));
    EXPECT_FALSE(in.SetPos(5));
    EXPECT_TRUE(log.contains("pos bigger than buffer size"));
    EXPECT_FALSE(in.Skip(4));
    EXPECT_TRUE(log.contains("Skip out of the buffer ranger"));
    EXPECT_EQ(in.GetPos(), 1u);
    EXPECT_TRUE(in.HasError());
    // Starts at byte 1 because byte 0 holds the one accepted write.
    EXPECT_EQ(Bytes(guarded.begin() + 1, guarded.end()), Bytes(7, 0x55));
    in.Detach(false);

    char two[] = {5, 'a'};
    qOutBuffer out(false);
    out.Attach(two, sizeof two);
    // Four bytes are asked of a two-byte block, so the result is 0 and the position does not move.
    EXPECT_EQ(out.GetInt(), 0);
    EXPECT_TRUE(log.contains("OutPos reach buffer lastest"));
    EXPECT_EQ(out.GetPos(), 0u);
    EXPECT_EQ(out.GetString(), nullptr);  // length 5 over 1 byte
    EXPECT_EQ(out.GetPos(), 0u);
    EXPECT_EQ(out.GetStringRef(3), nullptr);
    out.Detach(false);
}

TEST(ByteBuffers, OwnershipFollowsAttachDetachAndSetSize) {
    qInBuffer buffer(4, true);
    // A null block is refused, and the buffer keeps the 4 bytes it had.
    EXPECT_FALSE(buffer.Attach(nullptr, 4));
    EXPECT_EQ(buffer.GetSize(), 4u);
    // Comes from malloc because the buffer takes it over; the test must not free it after Attach.
    char* block = static_cast<char*>(malloc(16));
    EXPECT_TRUE(buffer.Attach(block, 16));  // the old block is released, this one is owned now
    EXPECT_EQ(buffer.GetSize(), 16u);
    EXPECT_TRUE(buffer.SetSize(32));
    EXPECT_EQ(buffer.GetSize(), 32u);
    EXPECT_EQ(contents(buffer, 32), Bytes(32, 0));
    buffer.Detach(true);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
}

TEST(ByteBuffers, ReadWriteBufferReportsFreeAndInUseSizes) {
    qIOBuffer buffer(10, true);
    buffer.Put(1);
    buffer.Put("ab");
    // The int takes 4 bytes and "ab" takes 3 with its prefix, so 7 of 10 are in use and 3 are
    // free.
    EXPECT_EQ(buffer.GetFreeSize(), 3u);
    EXPECT_EQ(buffer.GetInusingSize(), 7u);
    EXPECT_EQ(buffer.GetInt(), 1);
    // The refused call must not use up the string, which the next call still returns.
    EXPECT_EQ(buffer.GetStringRef(0), nullptr);
    const char* ref = buffer.GetStringRef();
    ASSERT_NE(ref, nullptr);
    // The length is given because the string is stored without a terminator.
    EXPECT_EQ(std::string(ref, 2), "ab");
    EXPECT_EQ(buffer.GetInusingSize(), 0u);
}

}  // namespace
